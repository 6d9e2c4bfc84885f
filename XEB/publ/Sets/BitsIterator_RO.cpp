/*
 * Searches store what the vector's Find methods answer; a failed one may still move the cursor,
 * whereas a failed GoToBit leaves it alone.
 */
#include "XEB/publ/Sets/BitsIterator_RO.h"

#include <algorithm>

namespace xeb {

BitsIterator_RO::~BitsIterator_RO() = default;

bool BitsIterator_RO::GoToBit(uint32_t position)
{
    if (position == 0 || position > m_bits->get_MaxValue())
        return false;
    m_position = position;
    return true;
}

bool BitsIterator_RO::GoTo(uint32_t n)
{
    m_position = m_bits->FindNth_1_Bit(n);
    return m_position != 0;
}

bool BitsIterator_RO::SeekAfter(uint32_t position, bool bit)
{
    uint32_t const found = m_bits->FindAfter(position, bit);
    // Position 1 stays when MaxValue is 0.
    m_position = found != 0 ? found : std::max(m_position, m_bits->get_MaxValue());
    return found != 0;
}

bool BitsIterator_RO::SeekBack(bool bit)
{
    uint32_t const found = m_bits->FindBefore(m_position, bit);
    m_position = found != 0 ? found : std::min(m_position, 1u);
    return found != 0;
}

bool BitsIterator_RO::SeekLast(bool bit)
{
    // FindBefore skips the position it starts from, so the last bit is tested first.
    return GoToBit(m_bits->get_MaxValue()) && (is_1() == bit || SeekBack(bit));
}

} // namespace xeb
