#include "XEB/publ/Sets/BitsIterator_RO.h"

#include <algorithm>

namespace xeb {

BitsIterator_RO::~BitsIterator_RO() = default;

bool BitsIterator_RO::GoToBit(uint32_t position)
{
    if (position == 0 || position > mBits->get_MaxValue())
        return false;
    mPosition = position;
    return true;
}

bool BitsIterator_RO::GoTo(uint32_t n)
{
    mPosition = mBits->FindNth_1_Bit(n);
    return mPosition != 0;
}

bool BitsIterator_RO::SeekAfter(uint32_t position, bool bit)
{
    uint32_t const found = mBits->FindAfter(position, bit);
    mPosition = found != 0 ? found : std::max(mPosition, mBits->get_MaxValue());
    return found != 0;
}

bool BitsIterator_RO::SeekBack(bool bit)
{
    uint32_t const found = mBits->FindBefore(mPosition, bit);
    mPosition = found != 0 ? found : std::min(mPosition, 1u);
    return found != 0;
}

bool BitsIterator_RO::SeekLast(bool bit)
{
    return GoToBit(mBits->get_MaxValue()) && (is_1() == bit || SeekBack(bit));
}

} // namespace xeb
