#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/base/function_ref.h"
#include "zelk/types/Type.h"
#include "zelk/types/mask_predicate.h"

#include <functional>

// How masks are built and related.

namespace zelk::internal {

/// The bits of a mask's field "_flags". All but `EXPLICIT_NAME` exclude one another.
enum class TypeFlag : uint8_t {
    ANY,
    DIFFERENCE,
    EXPLICIT_NAME,
    INTERSECTION,
    TYPE_VARIABLE,
    UNION,
    UNTYPED,
    TYPE_VALUE
};

/// What an object is to a mask, in the order in which a mask keeps its parts.
enum class PartKind : uint8_t { CLASS, PREDICATE, LITERAL, MASK, VARIABLE, NO_PART };

WSHARED_API PartKind part_kind_of(Any const& value) noexcept;

// Reading a mask. A field that is unset, or holds the wrong kind of value, reads as empty.

WSHARED_API uint64_t type_flags_of(Type const& type) noexcept;
WSHARED_API bool has_type_flag(Type const& type, enum_set<TypeFlag> flags) noexcept;
WSHARED_API any_vector parts_of(Type const& type);

/// The parts of the mask, each as `name_of` writes it, between the separators of the mask's kind: " & " for an
/// intersection, " - " for a difference, else " | ". An empty text stands as "{function}", and a union within an
/// intersection is set between "( " and " )".
WSHARED_API String type_text(Type const& type, function_ref<String(Any const&)> name_of);

/// The mask's only part if it is of that kind, else an empty handle.
WSHARED_API Any single_part_of(Type const& type, PartKind kind);

/// Whether the mask is `Any` or `Untyped`.
inline bool is_unconstrained(Type const& type) noexcept
{
    return has_type_flag(type, {TypeFlag::ANY, TypeFlag::UNTYPED});
}

/// What the mask's predicate says. Unlike `Type::matches`, this tries no prototype.
WSHARED_API bool mask_accepts(Type const& type, Any const& value) noexcept;

// Making masks.

using value_test = std::function<bool(Any const&)>;

/// A predicate over a native test, which a mask runs without a lock, a count or a call. Objects of `kinds` pass
/// without the test.
WSHARED_API Any make_type_test(value_test test, enum_set<ObjectType> kinds = {});

/// The predicate of what a handle class holds, which a mask asks as directly as that of `make_type_test`.
WSHARED_API Any make_handle_test(type_descriptor const& handle);

/// Whether the handle class holds `value`, or what it stands for as a computed value or a weak reference; where its
/// rule says `type_casts`, whether its cast finds a value in it.
bool handle_accepts(type_descriptor const& handle, Any const& value);

/// A new mask. `predicate` is a callable object of one argument, and is fastest when `make_type_test` made it.
WSHARED_API Type make_mask(Any predicate, any_vector parts, enum_set<TypeFlag> flags = {});

/// A new mask of one class, with a test of its own. For an instantiation it also knows which classes conform to it.
WSHARED_API Type make_class_type(Class_Generic const& type, value_test test);

/// A new mask of one predicate over a native test. It prints as `name`, also inside a union.
WSHARED_API Type make_predicate_type(String const& name, value_test test);

/// The mask of a class. That of a handle class follows its cast rule, and needs no description of the class.
WSHARED_API Type type_class(object_value_class& type);
WSHARED_API Type type_callable(Any const& predicate);
WSHARED_API Type type_value(TypeValue const& literal);
WSHARED_API Type type_variable(TypeVariable const& variable);

/// The mask of the part that `value` is or stands for; `Void` if it is no part.
WSHARED_API Type type_from_any(Any const& value);

/// The mask that matches nothing.
WSHARED_API Type const& void_type();

// The canonical combinations. Items that are no parts are passed over.

WSHARED_API Type type_union_of_unsafe(std::span<Any const> items);
WSHARED_API Type type_intersection_unsafe(std::span<Any const> items);

// Relating masks.

/// One of the `ORDER_` values. Masks of different kinds are ordered by their flags. Type variables are equal only to
/// themselves, unless `variablesByName` makes those of one name equal.
WSHARED_API int32_t compare_types(Type const& a, Type const& b, bool variablesByName = false);

/// Equal masks hash alike, under either rule for type variables.
WSHARED_API uint64_t hash_of_type(Type const& type, bool variablesByName = false);

/// Whether every value of one part is a value of another. Either may be of any `PartKind`.
WSHARED_API bool part_conforms(Any const& part, Any const& target);

} // namespace zelk::internal
