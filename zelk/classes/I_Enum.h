#pragma once

#include "zelk/values/Integer.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_enum_value(Any const& value);

} // namespace internal

/// A value of an enum class.
class WSHARED_API I_Enum : public Integer {
    ZELK_HANDLE(I_Enum, .test = internal::is_enum_value)
};

} // namespace zelk
