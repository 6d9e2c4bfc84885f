/*
 * Moves go through one bounds check that changes the position only when the target holds an item,
 * so a failed step keeps the current row; only `GoTo` forgets it beforehand.
 */
#include "XEB/publ/Sets/ArraySetIterator.h"

#include <algorithm>
#include <utility>

namespace xeb {

ArraySetIterator::ArraySetIterator(smart_ptr<ArraySet> set) : m_set(std::move(set)) {}

bool ArraySetIterator::MoveTo(uint64_t position)
{
    if (position >= m_set->get_Count())
        return false;
    m_position = position;
    return true;
}

bool ArraySetIterator::First()
{
    return MoveTo(0);
}

bool ArraySetIterator::Last()
{
    uint32_t const count = m_set->get_Count();
    // With 10 items and rows of 3 this starts at index 7; the test keeps the unsigned subtraction
    // from wrapping.
    return MoveTo(count > m_columns ? count - m_columns : 0);
}

bool ArraySetIterator::Next()
{
    return m_position == kNoPosition ? First() : MoveTo(m_position + m_columns);
}

bool ArraySetIterator::Prev()
{
    return m_position != kNoPosition && m_position >= m_columns && MoveTo(m_position - m_columns);
}

bool ArraySetIterator::GoTo(uint32_t row)
{
    m_position = kNoPosition;
    // Row 0 is ruled out first because `row - 1` would wrap; widening to 64 bits comes before the
    // product.
    return row != 0 && row <= m_set->get_Count() / m_columns && MoveTo(uint64_t{row - 1} * m_columns);
}

uint32_t ArraySetIterator::operator*() const
{
    return m_position < m_set->get_Count() ? m_set->begin()[m_position] : 0;
}

void ArraySetIterator::put_ColumnCount(uint32_t columns)
{
    m_columns = std::max(columns, 1u);
}

void ArraySetIterator::ReadRow(uint32_t* target) const
{
    uint32_t const count = m_set->get_Count();
    if (m_position < count)
        std::copy_n(m_set->begin() + m_position, std::min<uint64_t>(m_columns, count - m_position), target);
}

} // namespace xeb
