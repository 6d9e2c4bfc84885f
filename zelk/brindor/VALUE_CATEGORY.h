#pragma once

#include "XEB/publ/Values/TypeCodes.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The category of a value's type: values of one category compare without conversion.
class WSHARED_API VALUE_CATEGORY : public enum_handle<VALUE_CATEGORY> {
    ZELK_ENUM(VALUE_CATEGORY, Undefined, Integer, UInteger, Real, String, Date, Time, DateTime, Binary, Enum, Compound,
              Money, Variant, Array)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::VALUE_CATEGORY, xeb::VALUE_CATEGORY, Array, Array);
