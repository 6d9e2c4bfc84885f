#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Values/I_Value.h"
#include "platform/Export.h"

namespace xeb {

/// The items of an array value: a fixed number of them, counted from 1, each of the items type or null.
/// Every operation throws `xValueError` when the array's stored bytes are not an array.
class WSHARED_API I_ValueArray : public I_Unknown {
public:
    /// The type code of the items; 0 until it is set.
    virtual uint32_t get_ItemsType() const = 0;

    /// Sets the type code, once. Throws `xFeatureError` the second time and for a type that cannot be an item's.
    virtual void put_ItemsType(uint32_t type) = 0;

    virtual uint32_t get_DimSize() const = 0;

    /// Cuts the array, or extends it with null items.
    virtual void put_DimSize(uint32_t size) = 0;

    /// A copy of the item; a null item comes as a null value of the items type. Throws `xValueError` for a position
    /// outside the array.
    virtual smart_ptr<I_Value> get_ValueAt(uint32_t position) const = 0;

    /// Stores a copy of `value`, converted to the items type; an absent, null or inconvertible one makes the item null.
    /// Throws `xValueError` for a position outside the array and `xFeatureError` before the items type is set.
    virtual void put_ValueAt(uint32_t position, smart_ptr<I_Value const> value) = 0;
};

} // namespace xeb
