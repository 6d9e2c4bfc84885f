#pragma once

#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/BitsIterator.h"
#include "XEB/publ/Sets/SetIterator.h"

#include <utility>

namespace xeb {

/// Walks a bit set in ascending order. Beside the moves of I_SetIterator it has those of
/// BitsIterator, and `SetCurrentBitTo` changes the set itself.
class WSHARED_API BitSetIterator final : public SetIterator, public BitsIterator {
public:
    explicit BitSetIterator(smart_ptr<BitSet> set) : BitsIterator(set->get_Bits()), m_set(std::move(set)) {}

    I_Set* get_Set() const override { return m_set.get(); }
    uint32_t operator*() const override { return GetPosition(); }

    bool First() override { return FirstBit_1(); }
    bool Last() override { return LastBit_1(); }
    bool Next() override { return NextBit_1(); }
    bool Prev() override { return PrevBit_1(); }
    bool GoTo(uint32_t n) override { return BitsIterator::GoTo(n); }

    uint32_t FirstItem() override { return BitsIterator::FirstItem(); }
    uint32_t LastItem() override { return BitsIterator::LastItem(); }
    uint32_t NextItem() override { return BitsIterator::NextItem(); }
    uint32_t PrevItem() override { return BitsIterator::PrevItem(); }

private:
    smart_ptr<BitSet> m_set;
};

} // namespace xeb
