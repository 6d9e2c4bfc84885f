#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

constexpr bool is_void(Any const&) noexcept
{
    return false;
}

WSHARED_API Type make_void_type();

} // namespace internal

/// The union of nothing. No value is one.
template <>
class WSHARED_API Union<> : public Any {
    ZELK_SUBSET_HANDLE(Union, .test = internal::is_void, .make_type = internal::make_void_type)
};

using Void = Union<>;

} // namespace zelk
