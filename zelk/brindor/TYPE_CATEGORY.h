#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The category of a user-defined type: the kind of values that it holds.
class WSHARED_API TYPE_CATEGORY : public enum_handle<TYPE_CATEGORY> {
    ZELK_ENUM(TYPE_CATEGORY, Unknown, Integer, UInteger, Real, String, Date, Time, DateTime, Binary, Scalar, Composite,
              Enumerated, Money, Collection)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::TYPE_CATEGORY, xeb::TYPE_CATEGORY, Collection, wcCollectionType);
