#include "XEB/publ/Sets/ArraySetIterator.h"

#include <algorithm>
#include <utility>

namespace xeb {

ArraySetIterator::ArraySetIterator(smart_ptr<ArraySet> set) : mSet(std::move(set)) {}

uint32_t const* ArraySetIterator::FindRow(uint32_t row) const
{
    uint64_t const rowEnd = uint64_t{row} * mColumns;
    return row != 0 && rowEnd <= mSet->get_Count() ? mSet->begin() + (rowEnd - mColumns) : nullptr;
}

bool ArraySetIterator::MoveTo(uint32_t row)
{
    if (!FindRow(row))
        return false;
    mRow = row;
    return true;
}

bool ArraySetIterator::GoTo(uint32_t row)
{
    mRow = 0;
    return MoveTo(row);
}

uint32_t ArraySetIterator::operator*() const
{
    uint32_t const* const items = FindRow(mRow);
    return items ? *items : 0;
}

void ArraySetIterator::put_ColumnCount(uint32_t columns)
{
    mColumns = std::max(columns, 1u);
}

void ArraySetIterator::ReadRow(uint32_t* target) const
{
    if (uint32_t const* const items = FindRow(mRow))
        std::copy_n(items, mColumns, target);
}

} // namespace xeb
