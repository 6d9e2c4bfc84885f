/*
 * Decides whether a callable fits a signature and whether one signature conforms to another, and
 * rewrites a signature for a given class. The comparisons take the parameter Types out as lists
 * and walk them by position. `matches` first settles callables of open count and overloads, then
 * the result, then one of three cases: a pack in the signature, a pack in the callable, or none.
 * `bindInstance` collects type arguments by variable name and runs `type_substitution` over each
 * parameter and the result; the signature itself stays as it is.
 */
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"

// How a signature relates to callables, to other signatures and to the classes that declare its members.

namespace zelk {

using namespace internal;

namespace {

Type type_at(any_vector const& types, size_t index)
{
    return unchecked_cast<Type>(types[index]);
}

/// The element type of a pack Type, else an empty handle.
Any variadic_element(any_vector const& types)
{
    return types.size() > 0 ? pack_element_type(type_at(types, types.size() - 1)) : Any();
}

// `count` must not exceed the size of either list, since the indexes are not checked here. A count
// of 0 conforms.
bool conform_in_order(any_vector const& from, any_vector const& to, size_t count)
{
    for (size_t index = 0; index < count; ++index) {
        if (!type_at(from, index).conformsTo(type_at(to, index)))
            return false;
    }
    return true;
}

/// Replaces the type variables of a Type, also inside the type arguments of its classes.
class type_substitution {
public:
    type_substitution(hash_table<String, Any> variables, bool withSelf, Class_Generic const& type)
        : _variables(std::move(variables)), _withSelf(withSelf), _type(type)
    {}

    Type operator()(Type const& type) const
    {
        if (is_unconstrained(type))
            return type;
        any_vector parts;
        for (Any const& part : parts_of(type))
            parts.push_back(replaced(part));
        // The parts are joined again by the operator that the Type had. Order matters for a
        // difference, the first part less the second; if there are not two parts, or the first is
        // no Type, the old Type comes back with its variables.
        if (has_type_flag(type, TypeFlag::DIFFERENCE)) {
            auto const first = parts.size() == 2 ? Type::cast(parts[0]) : Option<Type>();
            return first ? first.unwrap().difference(type_from_any(parts[1])) : type;
        }
        if (has_type_flag(type, TypeFlag::INTERSECTION))
            return type_intersection_unsafe(parts);
        // A Type of a single part also ends here, as a union of one.
        return type_union_of_unsafe(parts);
    }

private:
    Any replaced(Any const& part) const
    {
        switch (part_kind_of(part)) {
        case PartKind::VARIABLE: {
            String const name = unchecked_cast<TypeVariable>(part).name();
            // A binding in the table comes before the rule for @Self, and a variable with neither
            // stays. With T bound to String, T becomes String and U remains U.
            if (Any const* bound = _variables.find(name))
                return *bound;
            return !_withSelf && name == String("Self") ? Any(Type(_type)) : part;
        }
        case PartKind::MASK: return (*this)(unchecked_cast<Type>(part));
        case PartKind::CLASS: {
            auto& found = object_as<object_value_class>(part);
            if (!found.parent_generic())
                return part;
            // The arguments are replaced recursively before the generic is instantiated anew: with
            // T bound to Integer, List<List<T>> first yields List<Integer>, then
            // List<List<Integer>>. If the instantiation fails, the old class stays.
            any_vector arguments;
            for (Any const& argument : found.parameter_values())
                arguments.push_back((*this)(unchecked_cast<Type>(argument)));
            auto const instantiated = found.parent_generic()->instantiate(std::move(arguments));
            return instantiated.has_value() ? Any(instantiated.unwrap()) : part;
        }
        default: return part;
        }
    }

    hash_table<String, Any> _variables;
    bool _withSelf;
    // Held by reference, so a substitution must not outlive the class it was made for.
    Class_Generic const& _type;
};

} // namespace

bool Signature::matches(I_Callable_Generic const& callable) const
{
    if (auto const* function = object_if<object_value_callable>(callable)) {
        // A negative count accepts every signature, and the result type is not compared.
        if (function->parameter_count() < 0)
            return true;
        // One overload must fit the whole signature, its result included; overloads are not
        // combined.
        if (auto const* overloads = dynamic_cast<object_value_multimethod const*>(function)) {
            for (Any const& overload : overloads->functions()) {
                if (matches(unchecked_cast<I_Callable_Generic>(overload)))
                    return true;
            }
            return false;
        }
    } else if (callable.parameterCount() < 0) {
        return true;
    }
    // Results conform from callable to signature, parameters the other way: a callable that takes
    // Any fits a signature that passes String.
    if (!callable.resultType().conformsTo(resultType()))
        return false;

    Signature const declared = callable.signature();
    any_vector const s = parameter_types_of(*this);
    any_vector const c = parameter_types_of(declared);
    size_t const nS = s.size();
    size_t const nC = c.size();
    if (Any const element = variadic_element(s); object_of(element)) {
        size_t const k = nS - 1;
        if (nC < k || !conform_in_order(s, c, k))
            return false;
        // The second test compares the pack Type itself, which lets a pack of the callable answer
        // the signature's pack.
        for (size_t j = k; j < nC; ++j) {
            if (!unchecked_cast<Type>(element).conformsTo(type_at(c, j)) && !type_at(s, k).conformsTo(type_at(c, j)))
                return false;
        }
        return true;
    }
    if (Any const element = variadic_element(c); object_of(element)) {
        // A callable that needs more fixed arguments than the signature passes and its defaults make up never fits.
        size_t const k = nC - 1;
        // With k = 2 and one default, a signature of one parameter passes the count (1 + 1 = 2)
        // and one of none fails. The smaller of k and nS keeps the comparison inside both lists.
        if (nS + defaults_of(declared).size() < k || !conform_in_order(s, c, std::min(k, nS)))
            return false;
        for (size_t j = k; j < nS; ++j) {
            if (!type_at(s, j).conformsTo(unchecked_cast<Type>(element)))
                return false;
        }
        return true;
    }
    size_t const dC = defaults_of(declared).size();
    // The test keeps the unsigned subtraction from wrapping. Three parameters with one default
    // require two, so signatures of two or three parameters fit by count.
    size_t const required = dC > nC ? 0 : nC - dC;
    return nS <= nC && nS >= required && conform_in_order(s, c, nS);
}

bool Signature::isSpecializes(Signature const& other) const
{
    // Parameters conform in the same direction as the result here, unlike in `matches`. The sizes
    // are compared first because the walk relies on them.
    any_vector const own = parameter_types_of(*this);
    any_vector const others = parameter_types_of(other);
    return resultType().conformsTo(other.resultType()) && own.size() == others.size() &&
           conform_in_order(own, others, own.size());
}

Signature Signature::bindInstance(Class_Generic const& type, Union<Class_Generic, None> const& definingClass,
                                  bool withSelf) const
{
    auto& given = object_as<object_value_class>(type);
    object_value_class* source = &given;
    if (auto const defining = Class_Generic::cast(definingClass)) {
        auto const* generic = &object_as<object_value_class>(defining.unwrap());
        // The type arguments must be those given to the defining generic. If `type` derives from
        // List<Integer> and List declares the member, that ancestor becomes the source and its
        // variable stands for Integer. With no such ancestor, `type` remains the source.
        if (given.parent_generic() != generic) {
            for (Any const& ancestor : given.hierarchy().ancestors) {
                if (object_as<object_value_class>(ancestor).parent_generic() == generic) {
                    source = &object_as<object_value_class>(ancestor);
                    break;
                }
            }
        }
    }

    hash_table<String, Any> variables;
    if (auto const* generic = source->parent_generic(); generic && generic->members().parameter_count > 0) {
        any_vector const& names = generic->members().parameter_names;
        any_vector const& values = source->parameter_values();
        // Names and values pair by position, up to the shorter list.
        for (size_t index = 0; index < std::min(names.size(), values.size()); ++index)
            variables.insert(unchecked_cast<String>(names[index]), values[index]);
    }
    type_substitution const substitute(std::move(variables), withSelf, type);

    any_vector parameters;
    for (Any const& item : parameters_of(*this)) {
        auto const parameter = Parameter::cast(item);
        if (!parameter) {
            parameters.push_back(item);
            continue;
        }
        // A new Parameter is built, so the one in this signature keeps its Type.
        Parameter bound(parameter.unwrap().name(), substitute(parameter.unwrap().type()));
        bound.setOptional(parameter.unwrap().isOptional());
        parameters.push_back(std::move(bound));
    }
    // The parameter count is unchanged, so the defaults still line up with the last parameters.
    return make_signature(substitute(resultType()), std::move(parameters), defaults_of(*this));
}

} // namespace zelk
