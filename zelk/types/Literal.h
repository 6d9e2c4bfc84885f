#pragma once

#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"

namespace zelk {
namespace internal {

template <auto Value>
Type make_literal_type()
{
    return Type(TypeValue(Value));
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
    ZELK_SUBSET_HANDLE(Literal, .test = internal::is_equal_to<Value>, .make_type = internal::make_literal_type<Value>)

    Literal() : Any(Value) {}
};

} // namespace zelk
