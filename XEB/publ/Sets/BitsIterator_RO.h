#pragma once

#include "XEB/publ/Sets/Bits.h"

namespace xeb {

/// A cursor over the positions 1 to MaxValue of a bit vector, which must outlive it.
/// It starts at position 1. A move answers whether it succeeded; a search that finds
/// nothing stops at the end of the vector that it ran towards.
class WSHARED_API BitsIterator_RO {
public:
    explicit BitsIterator_RO(Bits const& bits) : m_bits(&bits) {}

    BitsIterator_RO(BitsIterator_RO const&) = default;
    BitsIterator_RO& operator=(BitsIterator_RO const&) = default;
    virtual ~BitsIterator_RO();

    /// The current record number; 0 after a failed GoTo.
    uint32_t GetPosition() const { return m_position; }
    /// The bit at the current position; false when there is no such position.
    bool is_1() const { return m_bits->Include(m_position); }

    /// Moves that don't look at the bits.
    void FirstBit() { m_position = 1; }
    void LastBit() { m_position = m_bits->get_MaxValue(); }
    bool NextBit() { return GoToBit(m_position + 1); }
    bool PrevBit() { return m_position > 1 && GoToBit(m_position - 1); }
    bool GoToBit(uint32_t position);

    /// Searches for a 1 bit or a 0 bit.
    bool FirstBit_1() { return SeekAfter(0, true); }
    bool FirstBit_0() { return SeekAfter(0, false); }
    bool LastBit_1() { return SeekLast(true); }
    bool LastBit_0() { return SeekLast(false); }
    bool NextBit_1() { return SeekAfter(m_position, true); }
    bool NextBit_0() { return SeekAfter(m_position, false); }
    bool PrevBit_1() { return SeekBack(true); }
    bool PrevBit_0() { return SeekBack(false); }

    /// The searches for a 1 bit, answering with the item, or with 0.
    uint32_t FirstItem() { return FirstBit_1() ? m_position : 0; }
    uint32_t LastItem() { return LastBit_1() ? m_position : 0; }
    uint32_t NextItem() { return NextBit_1() ? m_position : 0; }
    uint32_t PrevItem() { return PrevBit_1() ? m_position : 0; }

    /// Moves to the n-th item, counted from 1, or to position 0 when there is none.
    bool GoTo(uint32_t n);

protected:
    Bits const& get_Bits() const { return *m_bits; }

private:
    bool SeekAfter(uint32_t position, bool bit);
    bool SeekBack(bool bit);
    bool SeekLast(bool bit);

    Bits const* m_bits;
    uint32_t m_position = 1;
};

} // namespace xeb
