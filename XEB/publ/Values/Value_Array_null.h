#pragma once

#include "XEB/publ/Values/Value_Array.h"

namespace xeb {

/// The nullable ARRAY. It starts null, and a null array keeps its items type and its size.
class WSHARED_API Value_Array_null : public Value_Array {
public:
    using Value_Array::Value_Array;

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    bool get_IsNullable() const override;
    bool get_IsNull() const override;
};

} // namespace xeb
