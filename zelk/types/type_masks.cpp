// What a mask holds, and the masks of one part.

#include "zelk/types/type_masks.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/modules/class_of.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/Void.h"
#include "zelk/types/object_value_type_test.h"

#include <memory>
#include <utility>
#include <vector>

namespace zelk::internal {
namespace {

Any constant_test(bool answer)
{
    return make_type_test([answer](Any const&) { return answer; });
}

// Such a mask has no parts, so only its flags tell code that reasons about parts whether it
// accepts everything or nothing.
Type constant_mask(bool answer, enum_set<TypeFlag> flags, char const* name, char const* doc)
{
    Type mask = make_mask(constant_test(answer), {}, flags);
    set_slot_value(mask, Type::$_name.index, name);
    mask.setDoc(doc);
    return mask;
}

/// Whether `test` accepts `value`, or what it stands for as a computed value or a weak reference.
template <class Test>
[[gnu::always_inline]] inline bool passes_unwrapped(Any const& value, Test const& test)
{
    if (!object_walk::is_indirect(value)) [[likely]]
        return test(value);
    // The wrapper is tested before what it holds, so a weak reference to a String can pass a test
    // for weak references as well as one for String. Each further layer is reached only if the one
    // before it failed.
    object_walk walk(value);
    do {
        if (test(*walk))
            return true;
    } while (walk.look_through());
    return false;
}

/// The rule of the generic class's handle, with the parameters of the instantiation.
value_test test_of_instantiation(type_descriptor const& generic, any_vector const& parameters)
{
    // `arguments` points into this vector. Sharing it keeps the addresses valid when the closure
    // is copied; a vector captured by value would leave the copy's pointers aimed at the original.
    auto types = std::make_shared<std::vector<Type>>();
    for (Any const& parameter : parameters)
        types->push_back(unchecked_cast<Type>(parameter));
    // Filled in a second loop because adding to `types` may move its elements and spoil pointers
    // taken earlier.
    std::vector<Type const*> arguments;
    for (Type const& type : *types)
        arguments.push_back(&type);

    // The descriptor is captured by reference and must outlive the test.
    return [&generic, types, arguments](Any const& value) {
        // The element test asks about what the cast finds.
        if (generic.rule.type_casts || generic.rule.typed_casts) {
            Any found;
            return try_cast(generic, value, found) && generic.rule.fits(found, arguments);
        }
        // One and the same layer must satisfy both conditions; a wrapper may not pass one and its
        // content the other.
        return passes_unwrapped(value, [&](Any const& reached) {
            return holds(generic, reached) && generic.rule.fits(reached, arguments);
        });
    };
}

/// The mask of a class that has no say in the matter.
Type make_implied_mask(object_value_class& type)
{
    auto const handle = share<Class_Generic>(&type);
    // A class with its own handle is tested by it. Without one, an instantiation uses the `fits`
    // rule of its generic's handle if there is such a rule, and all other classes go by ancestry.
    if (auto const* own = type.handle())
        return make_mask(make_handle_test(*own), {handle});

    value_test const byAncestry = [handle](Any const& value) { return kind_of(value, handle); };
    auto const* generic = type.parent_generic() ? type.parent_generic()->handle() : nullptr;
    if (!generic)
        return make_mask(make_type_test(byAncestry), {handle});
    return make_class_type(handle,
                           generic->rule.fits ? test_of_instantiation(*generic, type.parameter_values()) : byAncestry);
}

/// The mask of a class: what its handle or its type factory makes, else the mask that the class implies, which also
/// stands in for a factory that fails. The factory's Error itself is kept nowhere.
Type make_class_mask(object_value_class& type)
{
    // The type factory is asked only for a class without a handle. A handle class that has no
    // `make_type` goes straight to the implied mask.
    if (auto const* handle = type.handle()) {
        if (handle->rule.make_type)
            return handle->rule.make_type();
    } else if (Any const factory = type.members().type_factory; object_of(factory)) {
        if (auto const made = Type::cast(call_with(factory, share(&type))))
            return made.unwrap();
    }
    return make_implied_mask(type);
}

} // namespace

bool handle_accepts(type_descriptor const& handle, Any const& value)
{
    // Only the success of the cast counts; the value it finds is dropped.
    if (handle.rule.type_casts) {
        Any found;
        return try_cast(handle, value, found);
    }
    return passes_unwrapped(value, [&](Any const& reached) { return holds(handle, reached); });
}

// Decides how all the algebra and conformance code treats a value. Classes and native callables
// are known by their object kind, instances by the marks of their class, and everything else, such
// as a plain integer, is no part.
PartKind part_kind_of(Any const& value) noexcept
{
    if (is_kind(value, ObjectType::CLASS))
        return PartKind::CLASS;
    if (is_kind(value, ObjectType::CALLABLE))
        return PartKind::PREDICATE;

    // The first mark found wins, so an instance whose class carries both Type and `I_Callable` is
    // a mask, not a predicate.
    constexpr std::pair<CastBit, PartKind> MARKED[] = {
        {CastBit::Type, PartKind::MASK},
        {CastBit::TypeValue, PartKind::LITERAL},
        {CastBit::TypeVariable, PartKind::VARIABLE},
        {CastBit::I_Callable, PartKind::PREDICATE},
    };
    if (auto const* instance = object_if<object_value_instance>(value)) {
        for (auto const& [bit, kind] : MARKED) {
            if (instance->class_value().carries(bit))
                return kind;
        }
    }
    return PartKind::NO_PART;
}

// A slot that holds no integer reads as no flags.
uint64_t type_flags_of(Type const& type) noexcept
{
    Any const flags = slot_value(type, Type::$_flags.index);
    auto const* number = object_if<object_value_integer>(flags);
    return number ? number->value() : 0;
}

bool has_type_flag(Type const& type, enum_set<TypeFlag> flags) noexcept
{
    // One common flag is enough; the mask need not have them all.
    return (type_flags_of(type) & flags.bits()) != 0;
}

any_vector parts_of(Type const& type)
{
    return items_of(slot_value(type, Type::$_parts.index));
}

// Answers a null Any if the mask has no part, several parts or one of another kind, so callers
// check the result with `object_of`. A union of two classes gives null for `CLASS`.
Any single_part_of(Type const& type, PartKind kind)
{
    any_vector const parts = parts_of(type);
    return parts.size() == 1 && part_kind_of(parts[0]) == kind ? parts[0] : Any();
}

bool mask_accepts(Type const& type, Any const& value) noexcept
{
    auto const* mask = object_if<object_value_instance>(type);
    if (!mask)
        return false;

    // The direct way holds only while the predicate slot still contains the attached test. After
    // the slot is overwritten, the new predicate is called below, and one that is not callable
    // accepts nothing.
    if (auto const* native = native_test_of(*mask)) [[likely]]
        return native_accepts(*native, value);
    Any const predicate = slot_value(type, Type::$_predicate.index);
    return is_kind(predicate, ObjectType::CALLABLE) && is_true(call_with(predicate, value));
}

Type make_mask(Any predicate, any_vector parts, enum_set<TypeFlag> flags)
{
    Any made = unsafe_create_instance(Type::descriptor);
    auto& mask = object_as<object_value_instance>(made);
    // Only a native test may be attached, since `native_test_of` casts the attachment without a
    // check. This must come before the slot is set, because that moves `predicate` away.
    if (dynamic_cast<object_value_type_test const*>(object_of(predicate)))
        mask.attach_unsafe(predicate);
    mask.slot_unsafe(Type::$_predicate.index) = std::move(predicate);
    mask.slot_unsafe(Type::$_parts.index) = make_list_of(std::move(parts));
    mask.slot_unsafe(Type::$_flags.index) = flags.bits();
    return unchecked_cast<Type>(std::move(made));
}

Type make_class_type(Class_Generic const& type, value_test test)
{
    Type mask = make_mask(make_type_test(std::move(test)), {type});
    // An instantiation also gets a test that compares arguments, as ancestry alone does not relate
    // two instantiations of one generic class.
    if (object_as<object_value_class>(type).parent_generic())
        set_slot_value(mask, Type::$_conformed_by.index, Type::conformancePredicate(type));
    return mask;
}

Type make_predicate_type(String const& name, value_test test)
{
    Any const predicate = make_type_test(std::move(test));
    // The name goes to the predicate, not to the mask's own name slot.
    object_as<object_value_callable>(predicate).rename(name);
    return type_callable(predicate);
}

Type make_any_type()
{
    return constant_mask(
        true, TypeFlag::ANY, "Any",
        "Unconstrained type that matches any value.\n\n**C++**\n\n"
        "Wrapper around Zelk objects with smart pointer semantics (intrusive ref-counting).\n"
        "Provides access to properties, methods, and fields.\n\n"
        "Specialized wrappers (Boolean, Integer, String, etc.) add static typing and implicit conversions.\n"
        "Use WeakRef to break reference cycles.");
}

Type make_untyped_type()
{
    return constant_mask(true, TypeFlag::UNTYPED, "Untyped",
                         "Special type to use with untyped languages (like JavaScript or Python).\n"
                         "Here we cannot declare, for example, I_Callable<String> or I_Sequence<Integer>. "
                         "But we need to create such values for function arguments. "
                         "So the solution is mark such values as untyped.\n"
                         "Another purpose is to use it for function parameters that refer to a dynamic type that "
                         "doesn't have a C++ class wrapper. Or to avoid recursion when defining types."
                         "In such cases, it is necessary to specify the type as 'Untyped' and, if possible, "
                         "provide the type as a string.");
}

Type make_void_type()
{
    // With neither flags nor parts, the mask accepts no value, yet as a source it conforms to
    // every target.
    return constant_mask(false, {}, "Void", "");
}

// Answers the one mask that `Void` keeps, where `make_void_type` builds a new one.
Type const& void_type()
{
    return Void::getType();
}

Type type_class(object_value_class& type)
{
    // After the first call the mask comes from the class itself, so repeated calls share one
    // object.
    if (Any known = type.typemask(); object_of(known)) [[likely]]
        return unchecked_cast<Type>(std::move(known));

    // A type factory may build on the plain mask of its own class.
    recursion_guard const guard(Activity::CONSTRUCT, &type, &Type::descriptor);
    // If the factory asks for the mask of the class being built, this inner call gets the implied
    // mask and does not store it. Only the outer call stores its result, so the plain mask cannot
    // take the place of the factory's.
    if (guard.reentered())
        return make_implied_mask(type);
    return unchecked_cast<Type>(type.keep_typemask(make_class_mask(type)));
}

Type type_callable(Any const& predicate)
{
    if (is_kind(predicate, ObjectType::CALLABLE))
        return make_mask(predicate, {predicate});
    // A callable instance is wrapped in a native test, but the part remains the given object, so
    // comparing and removing parts still work on what the caller passed.
    return make_mask(make_type_test([predicate](Any const& value) { return call_with(predicate, value) == true; }),
                     {predicate});
}

Type type_value(TypeValue const& literal)
{
    auto const equals = [expected = literal.value()](Any const& value) { return value == expected; };
    return make_mask(make_type_test(equals), {literal}, TypeFlag::TYPE_VALUE);
}

// The mask matches no value, though the conformance rules let a type variable conform to every
// target.
Type type_variable(TypeVariable const& variable)
{
    Type mask = make_mask(constant_test(false), {variable}, TypeFlag::TYPE_VARIABLE);
    set_slot_value(mask, Type::$_name.index, variable.name());
    return mask;
}

// Wrappers are removed first, so a weak reference to a class gives the mask of that class. A mask
// comes back as the same object and a class gives its stored mask, while predicates, literals and
// variables get a new mask at each call.
Type type_from_any(Any const& value)
{
    Any part = unwrap(value);
    switch (part_kind_of(part)) {
    case PartKind::CLASS: return type_class(object_as<object_value_class>(part));
    case PartKind::PREDICATE: return type_callable(part);
    case PartKind::LITERAL: return type_value(*borrow<TypeValue>(part));
    case PartKind::MASK: return unchecked_cast<Type>(std::move(part));
    case PartKind::VARIABLE: return type_variable(*borrow<TypeVariable>(part));
    case PartKind::NO_PART: break;
    }
    // What cannot be a part gives a mask that accepts nothing, not an error, so a caller that must
    // tell the two apart has to ask `part_kind_of` first.
    return void_type();
}

} // namespace zelk::internal
