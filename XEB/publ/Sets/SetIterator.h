#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sets/I_SetIterator.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

namespace xeb {

/// The base of the set iterators: the moves that answer with an item follow from the plain ones.
class WSHARED_API SetIterator : public RefCounted<I_SetIterator, ForeignPlugin_imp> {
public:
    uint32_t FirstItem() override { return First() ? **this : 0; }
    uint32_t LastItem() override { return Last() ? **this : 0; }
    uint32_t NextItem() override { return Next() ? **this : 0; }
    uint32_t PrevItem() override { return Prev() ? **this : 0; }
};

} // namespace xeb
