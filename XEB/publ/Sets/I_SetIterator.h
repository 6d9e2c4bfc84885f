#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

class I_Set;

/// A cursor over the items of a set, in the set's own order. It keeps the set alive; the set
/// must not be changed by anyone else while the cursor is in use.
class WSHARED_API I_SetIterator : public I_Unknown {
public:
    /// The set being walked; no reference is added.
    virtual I_Set* get_Set() const = 0;
    /// The current item.
    virtual uint32_t operator*() const = 0;

    /// Each move answers whether it succeeded.
    virtual bool First() = 0;
    virtual bool Last() = 0;
    virtual bool Next() = 0;
    virtual bool Prev() = 0;
    /// Moves to the n-th item, counted from 1.
    virtual bool GoTo(uint32_t n) = 0;

    /// The same moves, answering with the new item, or with 0.
    virtual uint32_t FirstItem() = 0;
    virtual uint32_t LastItem() = 0;
    virtual uint32_t NextItem() = 0;
    virtual uint32_t PrevItem() = 0;
};

} // namespace xeb
