// Whether every value of one mask or part is a value of another.

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Computed.h"
#include "zelk/core/object_value_computed_type_predicate.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/type_masks.h"

#include <algorithm>

namespace zelk {
namespace internal {
namespace {

/// The `T` of `Computed<T>`; null for any other class.
Any const* computed_argument_of(object_value_class const& type)
{
    // The class must itself be an instantiation of Computed; one derived from `Computed<T>` gives
    // null. The pointer is borrowed from the class, so it must not outlive it.
    auto const* generic = type.parent_generic();
    return generic && generic->handle() == &Computed_Generic::descriptor ? &type.parameter_values()[0] : nullptr;
}

/// Whether `part` is the Computed class, one of its instantiations or a class derived from them.
bool is_computed_class(Any const& part)
{
    auto const* type = object_if<object_value_class>(part);
    if (!type)
        return false;
    auto const& computed = class_of_handle(Computed_Generic::descriptor);
    auto const* origin = type->parent_generic() ? type->parent_generic() : type;
    return type->is_or_derives_from(computed) || origin->is_or_derives_from(computed);
}

/// Whether the mask's own test of conformance accepts a class or a mask.
bool is_conformed_by(Type const& target, Any const& source)
{
    // A mask without such a test answers false. Most callers take that as no answer and go on to
    // compare parts, so the test can add a yes but not forbid one.
    Any const test = slot_value(target, Type::$_conformed_by.index);
    return is_kind(test, ObjectType::CALLABLE) && is_true(call_with(test, source));
}

/// A class or a predicate against the parts of a mask.
bool conforms_to_parts(Any const& source, Type const& target)
{
    if (is_unconstrained(target))
        return true;
    any_vector const parts = parts_of(target);
    auto const conforms = [&](Any const& part) { return part_conforms(source, part); };
    // For a difference, the source must conform to the base and must not conform to the excluded
    // part.
    if (target.isDifference())
        return parts.size() == 2 && conforms(parts[0]) && !conforms(parts[1]);
    // A target without parts, such as Void, is conformed to by no class or predicate, because
    // `any_of` over nothing is false.
    return target.isIntersection() ? std::ranges::all_of(parts, conforms) : std::ranges::any_of(parts, conforms);
}

bool class_conforms(Any const& source, Any const& target)
{
    auto const& type = object_as<object_value_class>(source);
    // A class that carries the Error bit conforms to every target, so this stands before all other
    // rules.
    if (object_of(source) == object_of(target) || (type.cast_mask() & enum_set<CastBit>(CastBit::Error).bits()) != 0)
        return true;
    // The parts of a Type of computed values name their class, not the policy or the result type: for the class of
    // other computed values, the Type's own test decides.
    if (is_computed_class(source) && part_kind_of(target) == PartKind::MASK &&
        object_value_computed_type_predicate::of(*borrow<Type>(target)))
        return is_conformed_by(*borrow<Type>(target), source);
    // A computed value stands for its result, so `Computed<Integer>` conforms wherever Integer
    // does. A no here is not final; the class is still tried as itself below.
    if (auto const* result = computed_argument_of(type); result && part_conforms(*result, target))
        return true;

    switch (part_kind_of(target)) {
    case PartKind::CLASS: {
        auto& wanted = object_as<object_value_class>(target);
        // Ancestry is asked first. The wanted class's mask, which may have to be built, is needed
        // only for what ancestry cannot see, such as instantiations with different arguments.
        if (type.is_ancestor(wanted) || is_conformed_by(type_class(wanted), source))
            return true;
        // A plain value may also stand where a computed one is wanted: Integer conforms to
        // `Computed<Integer>` because it conforms to the argument.
        auto const* result = computed_argument_of(wanted);
        return result && class_conforms(source, *result);
    }
    case PartKind::MASK: return conforms_to_parts(source, *borrow<Type>(target));
    case PartKind::VARIABLE: return true;
    default: return false;
    }
}

// Nothing is known of the values a predicate accepts, so it conforms to a class only if that class
// carries the TypeVariable bit or is a `Computed<T>` whose `T` it conforms to. Otherwise only the
// same object will do.
bool predicate_conforms(Any const& source, Any const& target)
{
    switch (part_kind_of(target)) {
    case PartKind::CLASS: {
        auto const& wanted = object_as<object_value_class>(target);
        auto const* result = computed_argument_of(wanted);
        return wanted.carries(CastBit::TypeVariable) || (result && predicate_conforms(source, *result));
    }
    case PartKind::MASK: return conforms_to_parts(source, *borrow<Type>(target));
    default: return object_of(source) == object_of(target);
    }
}

// A literal is one known value, so the target's test is run on it instead of comparing types. A
// literal 5 conforms to whatever class or mask accepts 5.
bool value_conforms(Any const& value, Any const& target)
{
    switch (part_kind_of(target)) {
    case PartKind::CLASS: return mask_accepts(type_from_any(target), value);
    case PartKind::MASK: return borrow<Type>(target)->matches(value);
    case PartKind::LITERAL: return value == borrow<TypeValue>(target)->value();
    default: return value == target;
    }
}

/// The parts of a mask that is not `Any` or `Untyped` against any target.
bool parts_conform(Type const& source, Any const& target)
{
    any_vector const parts = parts_of(source);
    auto const conforms = [&](Any const& part) { return part_conforms(part, target); };
    // The excluded part only takes values away, so the base alone decides.
    if (source.isDifference())
        return !parts.empty() && conforms(parts[0]);
    // Each value of an intersection passes all its parts, so one conforming part is enough; a
    // union needs every part to conform. A source without parts, such as Void, conforms to
    // anything, as `all_of` over nothing is true.
    return source.isIntersection() ? std::ranges::any_of(parts, conforms) : std::ranges::all_of(parts, conforms);
}

bool mask_conforms(Type const& source, Any const& target)
{
    switch (part_kind_of(target)) {
    case PartKind::CLASS:
    // Any does not conform to a class or a predicate, but Untyped does. Neither has parts to
    // compare, so this must be settled before `parts_conform`.
    case PartKind::PREDICATE: return is_unconstrained(source) ? source.isUntyped() : parts_conform(source, target);
    case PartKind::LITERAL: return source.conformsTo(*borrow<TypeValue>(target));
    case PartKind::MASK: return source.conformsTo(*borrow<Type>(target));
    case PartKind::VARIABLE: return true;
    case PartKind::NO_PART: break;
    }
    return false;
}

/// The class itself or its first ancestor that instantiates `generic`; with null, that instantiates nothing.
object_value_class const* find_instantiation_of(object_value_class const* generic, object_value_class const& type)
{
    // The class itself is tried before its ancestors, so its own arguments win over inherited
    // ones.
    if (type.parent_generic() == generic)
        return &type;
    for (Any const& value : type.hierarchy().ancestors) {
        if (auto const& ancestor = object_as<object_value_class>(value); ancestor.parent_generic() == generic)
            return &ancestor;
    }
    return nullptr;
}

} // namespace

// The centre of the recursion: it chooses by the kind of the source, and the function it calls
// chooses by the kind of the target. Masks come back here with their parts. A type variable
// conforms to everything, and what is no part to nothing.
bool part_conforms(Any const& part, Any const& target)
{
    switch (part_kind_of(part)) {
    case PartKind::CLASS: return class_conforms(part, target);
    case PartKind::PREDICATE: return predicate_conforms(part, target);
    case PartKind::LITERAL: return value_conforms(borrow<TypeValue>(part)->value(), target);
    case PartKind::MASK: return mask_conforms(*borrow<Type>(part), target);
    case PartKind::VARIABLE: return true;
    case PartKind::NO_PART: break;
    }
    return false;
}

} // namespace internal

using namespace internal;

bool Type::conformsTo(Type const& other) const
{
    // Must come before the test of an unconstrained source, so that Any conforms to Any and to
    // Untyped.
    if (object_of(*this) == object_of(other) || is_unconstrained(other))
        return true;
    if (is_unconstrained(*this))
        return isUntyped();
    // Only a yes ends the matter; after a no the parts are still compared.
    if (is_conformed_by(other, *this))
        return true;
    if (!isIntersection() || !other.isIntersection())
        return parts_conform(*this, other);

    any_vector const targets = parts_of(other);
    return std::ranges::all_of(parts_of(*this), [&](Any const& part) {
        return std::ranges::any_of(targets, [&](Any const& target) { return part_conforms(part, target); });
    });
}

bool Type::conformsTo(Class_Generic const& type) const
{
    return mask_conforms(*this, type);
}

bool Type::conformsTo(I_Callable<Boolean> const& predicate) const
{
    return mask_conforms(*this, predicate);
}

bool Type::conformsTo(TypeValue const& literal) const
{
    // Only a mask of exactly one literal can conform. A union of literals gives null here and so
    // answers false, even if one of them is equal.
    Any const own = single_part_of(*this, PartKind::LITERAL);
    return object_of(own) && borrow<TypeValue>(own)->value() == literal.value();
}

I_Callable<Boolean> Type::conformancePredicate(Class_Generic const& type)
{
    auto const& wanted = object_as<object_value_class>(type);
    return unchecked_cast<I_Callable<Boolean>>(
        make_type_test([generic = wanted.parent_generic(), arguments = wanted.parameter_values()](Any const& value) {
            auto const* given = object_if<object_value_class>(value);
            auto const* found = given ? find_instantiation_of(generic, *given) : nullptr;
            // Arguments are compared pair by pair, the found one against the wanted one, and their
            // counts must agree. An `I_Sequence<String>` thus conforms to `I_Sequence<Any>`, as
            // String conforms to Any, but not the other way round.
            return found && std::ranges::equal(found->parameter_values(), arguments, part_conforms);
        }));
}

} // namespace zelk
