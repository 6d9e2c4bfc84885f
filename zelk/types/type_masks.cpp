#include "zelk/types/type_masks.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/internal/object_value_callable_constant.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_list.h"
#include "zelk/internal/object_walk.h"
#include "zelk/modules/class_of.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/string_builder.h"

#include <algorithm>

namespace zelk::internal {
namespace {

uint64_t flags_of(Type const& type)
{
    Any const flags = slot_value(type, Type::$_flags.index);
    return is_kind(flags, ObjectType::INTEGER) ? integer_value_of(flags) : 0;
}

uint64_t kind_flags_of(Type const& type)
{
    return flags_of(type) & ~enum_set<TypeFlag>(TypeFlag::EXPLICIT_NAME).bits();
}

Type constant_mask(bool answer, enum_set<TypeFlag> flags, char const* name, char const* doc)
{
    Type mask = make_mask(make_constant_callable(answer), {}, flags);
    set_slot_value(mask, Type::$_name.index, name);
    set_slot_value(mask, Type::$_doc.index, doc);
    return mask;
}

/// Whether `value` passes the rule of the generic class's handle with the instantiation's parameters.
bool fits_instantiation(Any const& value, object_value_class const& type)
{
    auto const& generic = *type.parent_generic()->handle();
    Any candidate;
    if (!try_cast(generic, value, candidate))
        return false;
    small_vector<Type, 2> types;
    for (Any const& parameter : type.parameter_values())
        types.push_back(unchecked_cast<Type>(parameter));
    small_vector<Type const*, 2> arguments;
    for (Type const& parameter : types)
        arguments.push_back(&parameter);
    return generic.rule.fits(candidate, arguments);
}

bool belongs_to(Any const& value, object_value_class const& type)
{
    if (Any found; type.handle())
        return try_cast(*type.handle(), value, found);
    auto const* generic = type.parent_generic();
    if (generic && generic->handle() && generic->handle()->rule.fits)
        return fits_instantiation(value, type);
    return kind_of(value, share<Class_Generic>(&type));
}

Type make_class_mask(object_value_class& type)
{
    if (auto const* handle = type.handle()) {
        if (handle->rule.make_type)
            return handle->rule.make_type();
    } else if (Any const& factory = type.members().type_factory; object_of(factory)) {
        if (auto const made = Type::cast(call_with(factory, share(&type))))
            return made.unwrap();
    }
    // The class becomes immortal as it takes the mask.
    return make_mask(make_closure([&type](Any const& value) { return belongs_to(value, type); }), {share(&type)});
}

String part_text(Any const& part)
{
    return I_HasName::cast(part).unwrap().name();
}

/// Whether `type` is `other`, derives from it, or instantiates the same generic class with conforming parameters.
bool class_conforms(object_value_class const& type, object_value_class const& other)
{
    if (type.is_or_derives_from(other))
        return true;
    auto const narrows = [&](object_value_class const& candidate) {
        return candidate.parent_generic() == other.parent_generic() &&
               std::ranges::equal(candidate.parameter_values(), other.parameter_values(),
                                  [](auto& a, auto& b) { return type_conforms(*borrow<Type>(a), *borrow<Type>(b)); });
    };
    return other.parent_generic() &&
           (narrows(type) || std::ranges::any_of(type.hierarchy().ancestors, [&](Any const& ancestor) {
                return narrows(object_as<object_value_class>(ancestor));
            }));
}

} // namespace

Type make_mask(Any predicate, any_vector parts, enum_set<TypeFlag> flags)
{
    Any mask = unsafe_create_instance(Type::descriptor);
    set_slot_value(mask, Type::$_predicate.index, std::move(predicate));
    set_slot_value(mask, Type::$_parts.index, make_list_of(std::move(parts)));
    set_slot_value(mask, Type::$_flags.index, flags.bits());
    return unchecked_cast<Type>(std::move(mask));
}

bool has_type_flag(Type const& type, TypeFlag flag)
{
    return (flags_of(type) & enum_set<TypeFlag>(flag).bits()) != 0;
}

any_vector parts_of(Type const& type)
{
    return items_of(slot_value(type, Type::$_parts.index));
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

Type const& void_type()
{
    static constinit once<Type> mask;
    return mask.get("Void", [] { return constant_mask(false, {}, "Void", ""); });
}

Type type_class(object_value_class& type)
{
    Any mask = type.typemask();
    return unchecked_cast<Type>(object_of(mask) ? std::move(mask) : type.keep_typemask(make_class_mask(type)));
}

Type type_from_any(Any const& part)
{
    if (holds(Type::descriptor, part))
        return unchecked_cast<Type>(part);
    if (auto* type = object_if<object_value_class>(part))
        return type_class(*type);
    return make_mask(part, {part});
}

Type type_union_of_unsafe(std::span<Any const> given)
{
    any_vector parts;
    for (Any const& item : given) {
        Type const mask = type_from_any(item);
        if (mask.isAny() || mask.isUntyped())
            return mask;
        for (Any const& part : mask.isUnion() || kind_flags_of(mask) == 0 ? parts_of(mask) : any_vector{mask}) {
            if (std::ranges::find(parts, object_of(part), object_of) == parts.end())
                parts.push_back(part);
        }
    }
    if (parts.size() < 2)
        return parts.empty() ? void_type() : type_from_any(parts[0]);

    std::ranges::sort(parts, {},
                      [](Any const& part) { return std::pair(part_text(part).toStdString(), object_of(part)); });
    std::vector<Type> masks;
    for (Any const& part : parts)
        masks.push_back(type_from_any(part));
    auto const matchesOne = [masks](Any const& value) {
        return std::ranges::any_of(masks, [&](Type const& mask) { return mask.matches(value); });
    };
    return make_mask(make_closure(matchesOne), std::move(parts), TypeFlag::UNION);
}

bool same_type(Type const& a, Type const& b)
{
    if (object_of(a) == object_of(b))
        return true;
    return kind_flags_of(a) == kind_flags_of(b) &&
           std::ranges::equal(parts_of(a), parts_of(b), {}, object_of, object_of);
}

uint64_t hash_of_type(Type const& type)
{
    uint64_t hash = kind_flags_of(type);
    for (Any const& part : parts_of(type)) {
        if (is_kind(part, ObjectType::CLASS))
            hash += reinterpret_cast<uintptr_t>(object_of(part));
    }
    return hash;
}

bool type_conforms(Type const& type, Type const& other)
{
    if (same_type(type, other) || other.isAny() || other.isUntyped() || type.isUntyped())
        return true;
    if (type.isUnion())
        return std::ranges::all_of(parts_of(type),
                                   [&](auto& part) { return type_conforms(type_from_any(part), other); });
    if (other.isUnion())
        return std::ranges::any_of(parts_of(other),
                                   [&](auto& part) { return type_conforms(type, type_from_any(part)); });
    auto const own = type.toClass();
    auto const wanted = other.toClass();
    return own && wanted && class_conforms(object_as<object_value_class>(own), object_as<object_value_class>(wanted));
}

String type_text(Type const& type)
{
    string_builder text;
    char const* separator = "";
    for (Any const& part : parts_of(type))
        text.append(std::exchange(separator, " | ")).append(part_text(part));
    return text.build();
}

} // namespace zelk::internal
