#include "XEB/publ/Sets/ArraySetIterator.h"

#include <algorithm>
#include <utility>

namespace xeb {

ArraySetIterator::ArraySetIterator(smart_ptr<ArraySet> set) : m_set(std::move(set)) {}

uint32_t const* ArraySetIterator::FindRow(uint32_t row) const
{
    uint64_t const rowEnd = uint64_t{row} * m_columns;
    return row != 0 && rowEnd <= m_set->get_Count() ? m_set->begin() + (rowEnd - m_columns) : nullptr;
}

bool ArraySetIterator::MoveTo(uint32_t row)
{
    if (!FindRow(row))
        return false;
    m_row = row;
    return true;
}

bool ArraySetIterator::GoTo(uint32_t row)
{
    m_row = 0;
    return MoveTo(row);
}

uint32_t ArraySetIterator::operator*() const
{
    uint32_t const* const items = FindRow(m_row);
    return items ? *items : 0;
}

void ArraySetIterator::put_ColumnCount(uint32_t columns)
{
    m_columns = std::max(columns, 1u);
}

void ArraySetIterator::ReadRow(uint32_t* target) const
{
    if (uint32_t const* const items = FindRow(m_row))
        std::copy_n(items, m_columns, target);
}

} // namespace xeb
