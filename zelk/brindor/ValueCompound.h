#pragma once

#include "XEB/publ/Values/I_ValueCompound.h"
#include "zelk/brindor/Value.h"
#include "zelk/collections/I_Sequence.h"

namespace zelk::brindor {

/// A compound value of the kernel: several values of their own types in a fixed order, such as the key of an index over
/// several fields. Scripts read it as a sequence of script values; it is never changed through it.
class WSHARED_API ValueCompound : public Value, public virtual I_Sequence<Any> {
    ZELK_HANDLE(ValueCompound)

    /// A new compound of the items, each converted to a kernel value; one without a kernel form keeps its place as a
    /// null. Throws the Error of walking the items.
    explicit ValueCompound(I_Iterable<Any> const& items);
    /// A new instance that shares `compound`; a null one, or one that is no value, gives a new empty compound.
    explicit ValueCompound(xeb::smart_ptr<xeb::I_ValueCompound> compound);

    /// A new reference to the kernel's compound. Throws "Empty pointer." where the value is no compound.
    xeb::smart_ptr<xeb::I_ValueCompound> getValueCompoundPtr() const;

    uint32_t length() const;

    /// The item at `index` (from 0; a negative one counts from the end once) as a script value.
    Result<Any> at(int64_t index) const;
    /// The same, or `fallback` for any failure.
    Any atOr(int64_t index, Any const& fallback) const;

    /// Itself, a new instance over a boxed kernel compound, or a new compound of an iterable's items; else None.
    static Option<ValueCompound> tryFrom(Any const& value);
};

} // namespace zelk::brindor
