#pragma once

#include "XEB/publ/Values/I_ValueArray.h"
#include "zelk/brindor/Value.h"
#include "zelk/collections/I_MutableSequence.h"

namespace zelk::brindor {

/// An array value of the kernel: a row of items of one type, which scripts read and change as a sequence. Items are
/// converted on the way in to the items type, and on the way out to script values.
///
/// The members that change the array answer the kernel's refusals as Errors with the kernel's message.
class WSHARED_API ValueArray : public Value, public virtual I_MutableSequence<Any> {
    ZELK_HANDLE(ValueArray)

    /// A new instance that shares `array`; a null one, or one that is no value, gives a new empty array of Strings.
    explicit ValueArray(xeb::smart_ptr<xeb::I_ValueArray> array);
    /// A new array of `length` null items of `type`. Throws what the kernel throws for a type that no item can have.
    explicit ValueArray(VALUE_TYPE const& type, uint32_t length = 0);

    /// A new reference to the kernel's array. Throws "Empty pointer." where the value is no array.
    xeb::smart_ptr<xeb::I_ValueArray> getValueArrayPtr() const;

    uint32_t length() const;
    VALUE_TYPE itemsType() const;

    /// The item at `index` (from 0; a negative one counts from the end once) as a script value.
    Result<Any> at(int64_t index) const;
    /// The same, or `fallback` for any failure.
    Any atOr(int64_t index, Any const& fallback) const;

    /// Stores `value`, converted to the items type, at `index`; the kernel refuses an index past the end.
    Result<None> set(int64_t index, Any const& value) const;
    /// Adds an item at the end. A value without a kernel form is refused and the length stays.
    Result<None> append(Any const& value) const;
    /// Adds the items that have a kernel form, in order, and lengthens the array by all of them: the skipped ones
    /// leave null items at the end.
    Result<None> extend(I_Iterable<Any> const& items) const;
    Result<None> clear() const;
    /// Cuts the array, or lengthens it with null items.
    Result<None> setLength(uint32_t length) const;

    /// Itself, a new instance over a boxed kernel array, or a new array of Variant items filled from a sequence; else
    /// None.
    static Option<ValueArray> tryFrom(Any const& value);
};

} // namespace zelk::brindor
