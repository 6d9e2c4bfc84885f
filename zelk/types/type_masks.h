#pragma once

#include "zelk/internal/any_vector.h"
#include "zelk/types/Type.h"

// How masks are built and related.

namespace zelk::internal {

/// The bits of a mask's field "_flags".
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

/// A new mask. `predicate` is a callable object of one argument.
WSHARED_API Type make_mask(Any predicate, any_vector parts, enum_set<TypeFlag> flags = {});

WSHARED_API bool has_type_flag(Type const& type, TypeFlag flag);
WSHARED_API any_vector parts_of(Type const& type);

/// The mask of a class. That of a handle class follows its cast rule, and needs no description of the class.
WSHARED_API Type type_class(object_value_class& type);

/// The mask of one part, which must be a mask, a class or a predicate.
WSHARED_API Type type_from_any(Any const& part);

/// The mask that matches nothing.
WSHARED_API Type const& void_type();

/// The union of the parts, each as for `type_from_any`.
WSHARED_API Type type_union_of_unsafe(std::span<Any const> parts);

bool same_type(Type const& a, Type const& b);
/// Equal masks hash alike.
uint64_t hash_of_type(Type const& type);
bool type_conforms(Type const& type, Type const& other);
String type_text(Type const& type);

} // namespace zelk::internal
