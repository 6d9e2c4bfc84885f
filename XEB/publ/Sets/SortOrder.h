#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/SmallVector.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

class I_Field;
class I_Table;

/// One field to sort by.
struct SortItem {
    /// Owned by its table; null until it is set or resolved.
    I_Field* field = nullptr;
    /// The position of the field in its table.
    uint16_t fieldIndex = 0;
    bool ascending = true;
};

/// The fields to sort by, most significant first. Positions count from 1.
class WSHARED_API SortOrder : public RefCounted<I_Unknown> {
public:
    void AddSortItem(SortItem const& item) { m_items.AddItem(item); }
    /// Does nothing for a position that has no item.
    void RemoveSortItem(uint32_t position);

    uint32_t GetSortItemCount() const { return m_items.get_Count(); }
    /// The position must have an item.
    SortItem& GetSortItem(uint32_t position) { return m_items[position - 1]; }
    SortItem const& GetSortItem(uint32_t position) const { return m_items[position - 1]; }

    SortItem* begin() { return m_items.begin(); }
    SortItem* end() { return m_items.end(); }
    SortItem const* begin() const { return m_items.begin(); }
    SortItem const* end() const { return m_items.end(); }

    /// Whether an item has this very field object.
    bool Include(smart_ptr<I_Field const> const& field) const;

    /// Gives each item without a field the one at its index in `table`.
    void ResolveFieldsByIndex(I_Table const* table);

private:
    SmallVector<SortItem> m_items;
};

WSHARED_API smart_ptr<SortOrder> makeNewSortOrder();

} // namespace xeb
