#pragma once

#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/values/String.h"

namespace zelk {
namespace internal {

template <auto Value>
Type make_literal_type()
{
    return Type(TypeValue(Value));
}

/// What tells the Types of two constants apart: their classes and texts.
WSHARED_API String key_of_literal(Any const& value);

template <auto Value>
String literal_key()
{
    return key_of_literal(Value);
}

template <auto Value>
bool is_equal_to(Any const& value)
{
    return !is_kind(value, ObjectType::COMPUTED) && !is_kind(value, ObjectType::WEAK_REF) && value == Value;
}

} // namespace internal

/// A handle on a value that is equal to a constant: `Union<Literal<1>, Literal<2>>`.
template <auto Value>
class Literal : public virtual Any {
    ZELK_SUBSET_HANDLE(Literal, .test = internal::is_equal_to<Value>, .make_type = internal::make_literal_type<Value>,
                       .key = internal::literal_key<Value>)

    Literal() : Any(Value) {}
};

} // namespace zelk
