/*
 * Adapts a bit vector to the common set interface by switching on the kind of the other operand.
 * Bit vectors are combined as a whole, while an array is applied item by item, and some of those
 * paths first sort it although it is passed as const. An unrecognized kind compares unequal,
 * yields null from `Combine` and changes nothing in place. `From` reads the fields in the order in
 * which `To` writes them, after the kind tag.
 */
#include "XEB/publ/Sets/BitSet.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSetAlgebra.h"
#include "XEB/publ/Sets/BitSetIterator.h"

#include <algorithm>
#include <utility>

namespace xeb {

BitSet::BitSet(uint32_t maxValue) : m_bits(maxValue) {}

BitSet::BitSet(uint32_t maxValue, smart_ptr<ArraySet const> items) : m_bits(maxValue)
{
    if (items)
        UnionInPlace(*items);
}

BitSet::BitSet(Bits bits) : m_bits(std::move(bits)) {}

BitSet& BitSet::operator=(BitSet const& other)
{
    m_bits = other.m_bits;
    return *this;
}

BitSet& BitSet::operator=(char const* digits)
{
    m_bits = digits;
    return *this;
}

smart_ptr<I_Set> BitSet::Clone(bool withItems) const
{
    return withItems ? make_smart<BitSet>(*this) : make_smart<BitSet>(get_MaxValue());
}

smart_ptr<I_SetIterator> BitSet::MakeNewIterator() const
{
    return make_smart<BitSetIterator>(const_cast<BitSet*>(this));
}

bool BitSet::IsEqual(smart_ptr<I_Set const> other) const
{
    switch (other ? other->get_Kind() : SET_KIND::kUnknownSet) {
    case SET_KIND::kBitSet: return IsEqual(static_cast<BitSet const&>(*other));
    case SET_KIND::kArraySet: return IsEqual(static_cast<ArraySet const&>(*other));
    case SET_KIND::kBitSet_01: return static_cast<BitSet_01 const&>(*other).IsEqual(*this);
    default: return false;
    }
}

bool BitSet::IsEqual(ArraySet const& other) const
{
    // Starts with all own items and strikes off those met. Membership is tested in `m_bits`, not
    // here, so a repeated item passes: 3, 1, 3 equals the set of 1 and 3.
    Bits unseen = m_bits;
    for (uint32_t const item : other) {
        if (!m_bits.Include(item))
            return false;
        unseen.Remove(item);
    }
    return unseen.get_IsEmpty();
}

smart_ptr<I_Set> BitSet::Combine(SetOperation operation, I_Set const& other) const
{
    switch (other.get_Kind()) {
    case SET_KIND::kBitSet: return NewBitSet(*this, operation, static_cast<BitSet const&>(other));
    case SET_KIND::kArraySet: return NewBitSet(*this, operation, static_cast<ArraySet const&>(other));
    case SET_KIND::kBitSet_01: return NewBitSet(*this, operation, static_cast<BitSet_01 const&>(other));
    default: return nullptr;
    }
}

void BitSet::CombineInPlace(SetOperation operation, I_Set const& other)
{
    switch (other.get_Kind()) {
    case SET_KIND::kBitSet: return m_bits.CombineInPlace(operation, static_cast<BitSet const&>(other).m_bits);
    case SET_KIND::kArraySet: return CombineInPlaceWithArray(operation, static_cast<ArraySet const&>(other));
    case SET_KIND::kBitSet_01: return m_bits.CombineInPlace(operation, static_cast<BitSet_01 const&>(other).ToBits());
    default: return;
    }
}

void BitSet::CombineInPlaceWithArray(SetOperation operation, ArraySet const& other)
{
    switch (operation) {
    case SetOperation::Intersection: return IntersectionInPlace(other);
    case SetOperation::Union: return UnionInPlace(other);
    case SetOperation::Difference: return DifferenceInPlace(other);
    case SetOperation::SymmetricDifference: return SymmetricDifferenceInPlace(other);
    }
}

void BitSet::UnionInPlace(ArraySet const& other)
{
    for (uint32_t const item : other)
        m_bits.Append(item);
}

// Clears the gaps between neighbouring items, which needs ascending order. With the maximum 8 and
// the items 3 and 5 it clears 1..2, 4..4 and 6..8; an empty array clears everything.
void BitSet::IntersectionInPlace(ArraySet const& other)
{
    uint32_t previous = 0;
    for (uint32_t const item : other.SortInPlace()) {
        // Skips repeated items, and 0, for which `item - 1` would wrap.
        if (item > previous)
            m_bits.ClearBits(previous + 1, item - 1);
        previous = item;
    }
    if (previous < get_MaxValue())
        m_bits.ClearBits(previous + 1, get_MaxValue());
}

void BitSet::DifferenceInPlace(ArraySet const& other)
{
    for (uint32_t const item : other.SortInPlace())
        m_bits.Remove(item);
}

void BitSet::SymmetricDifferenceInPlace(ArraySet const& other)
{
    for (uint32_t const item : other.SortInPlace()) {
        if (m_bits.Include(item))
            m_bits.Remove(item);
        else
            m_bits.Append(item);
    }
}

void BitSet::To(I_PacketSnd* packet, bool) const
{
    StPacketLevel const level(packet);
    packet->put_ULong(static_cast<uint32_t>(SET_KIND::kBitSet));
    packet->put_ULong(get_BytesInArray());
    if (get_BytesInArray() != 0) {
        packet->put_Data(get_ArrayPtr(), get_BytesInArray());
        packet->put_ULong(get_MaxValue());
    }
}

void BitSet::From(I_PacketRcv* packet, bool)
{
    uint32_t const bytes = packet->get_ULong();
    if (bytes == 0)
        return;

    try {
        // The length comes from the packet, so it is checked against the bytes that are left
        // before storage is made for it.
        if (bytes > packet->get_RemainingBytes() || bytes > Bits::StorageSize(UINT32_MAX))
            throw xSetError();
        // Makes room for every bit sent, 16 for 2 bytes; widening and the cap keep a product of
        // 2^32 from wrapping to 0.
        m_bits.InitSelf(static_cast<uint32_t>(std::min<uint64_t>(uint64_t{bytes} * 8, UINT32_MAX)));
        packet->get_Data(get_ArrayPtr(), bytes);
        uint32_t const maxValue = packet->get_ULong();
        if (maxValue > get_MaxValue())
            throw xSetError();
        m_bits.put_MaxValue(maxValue);
        // The bytes went straight into the storage, so the count of 1 bits has to be taken again.
        m_bits.RefreshCount_1();
    } catch (...) {
        // Half-read bits must not stay behind, so the set is emptied before the exception goes on.
        m_bits.InitSelf(0);
        throw;
    }
}

} // namespace xeb
