/*
 * Edits and searches a list of sort items, and binds those given by index to a table's fields.
 */
#include "XEB/publ/Sets/SortOrder.h"

#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_Table.h"

namespace xeb {

void SortOrder::RemoveSortItem(uint32_t position)
{
    // Position 0 is caught first, as 0 - 1 would wrap to 0xFFFFFFFF.
    if (position != 0 && position <= m_items.get_Count())
        m_items.RemoveItemAt(position - 1);
}

bool SortOrder::Include(smart_ptr<I_Field const> const& field) const
{
    return std::ranges::find(m_items, field.get(), &SortItem::field) != m_items.end();
}

void SortOrder::ResolveFieldsByIndex(I_Table const* table)
{
    for (SortItem& item : m_items) {
        // A field that is already set wins over its index.
        if (!item.field)
            item.field = table->get_Field(item.fieldIndex).get();
    }
}

smart_ptr<SortOrder> makeNewSortOrder()
{
    return make_smart<SortOrder>();
}

} // namespace xeb
