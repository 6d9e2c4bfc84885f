/*
 * Set helpers that need nothing but the I_Set interface.
 */
#include "XEB/publ/Sets/I_Set.h"

namespace xeb {

void AppendItems(smart_ptr<I_Set> set, uint32_t const* items, uint32_t count, bool forward)
{
    // Backward, a count of 3 reads items[0], items[-1] and items[-2].
    for (uint32_t i = 0; i < count; ++i)
        set->Append(forward ? items[i] : *(items - i));
}

smart_ptr<I_Set> Union(smart_ptr<I_Set const> left, smart_ptr<I_Set const> right)
{
    if (left)
        return left->Union(right);
    return right ? right->Clone(true) : nullptr;
}

} // namespace xeb
