#pragma once

#include "XEB/publ/Sets/Bits.h"
#include "XEB/publ/Sets/Set.h"

namespace xeb {

class ArraySet;

/// The dense set: one bit for each record number from 1 to MaxValue. Other numbers are ignored.
/// The members that have a namesake in Bits do what it does.
class WSHARED_API BitSet : public Set {
public:
    explicit BitSet(uint32_t maxValue = 0);
    /// The items of `items` that lie in 1..maxValue; null gives an empty set.
    BitSet(uint32_t maxValue, smart_ptr<ArraySet const> items);
    explicit BitSet(Bits bits);
    BitSet(BitSet const&) = default;
    BitSet(BitSet&&) = default;

    BitSet& operator=(BitSet const& other);
    BitSet& operator=(char const* digits);

    // I_Set
    smart_ptr<I_Set> Clone(bool withItems = true) const override;
    uint32_t get_Count() const override { return m_bits.get_Count(); }
    bool get_IsEmpty() const override { return m_bits.get_IsEmpty(); }
    SET_KIND get_Kind() const override { return SET_KIND::kBitSet; }
    bool get_IsSorted() const override { return true; }
    bool IsEqual(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_SetIterator> MakeNewIterator() const override;
    void Append(uint32_t item) override { m_bits.Append(item); }
    bool Include(uint32_t item) const override { return m_bits.Include(item); }
    void Remove(uint32_t item) override { m_bits.Remove(item); }
    uint32_t& operator()(uint32_t position) override { return m_itemCell = m_bits.FindNth_1_Bit(position); }
    void AppendSorted_123(uint32_t const* begin, uint32_t const* end) override { m_bits.AppendSorted_123(begin, end); }
    void AppendSorted_321(uint32_t const* first, uint32_t const* last) override
    {
        m_bits.AppendSorted_321(first, last);
    }
    void AppendSortedRange(uint32_t const* begin, uint32_t const* end) override { m_bits.AppendSorted_123(begin, end); }
    void Clear() override { m_bits.ClearAll(); }
    void SetItemsInRange(uint32_t from, uint32_t to) override { m_bits.SetBits(from, to); }
    void Sort() override {}
    smart_ptr<I_Set> Subset(uint32_t, uint32_t) const override { return nullptr; }
    uint32_t CountInRange(uint32_t from, uint32_t to) const override { return m_bits.CountInRange(from, to); }

    // I_Serializable
    /// Reads what follows the kind tag. Sizes that contradict each other throw xSetError; any
    /// failure after the first number leaves the set empty.
    void From(I_PacketRcv* packet, bool) override;
    /// Writes the kind tag and the storage size; with storage, also its bytes and MaxValue.
    void To(I_PacketSnd* packet, bool) const override;

    bool IsEqual(BitSet const& other) const { return m_bits.IsEqual(other.m_bits); }
    /// True when the array's distinct numbers are exactly this set's items.
    bool IsEqual(ArraySet const& other) const;

    using Set::DifferenceInPlace;
    using Set::IntersectionInPlace;
    using Set::SymmetricDifferenceInPlace;
    using Set::UnionInPlace;

    void UnionInPlace(BitSet const& other) { m_bits.UnionInPlace(other.m_bits); }
    void IntersectionInPlace(BitSet const& other) { m_bits.IntersectionInPlace(other.m_bits); }
    void DifferenceInPlace(BitSet const& other) { m_bits.DifferenceInPlace(other.m_bits); }
    void SymmetricDifferenceInPlace(BitSet const& other) { m_bits.SymmetricDifferenceInPlace(other.m_bits); }

    void UnionInPlace(ArraySet const& other);
    /// These three leave the array sorted. An item that it holds twice is flipped twice.
    void IntersectionInPlace(ArraySet const& other);
    void DifferenceInPlace(ArraySet const& other);
    void SymmetricDifferenceInPlace(ArraySet const& other);

    Bits& get_Bits() { return m_bits; }
    Bits const& get_Bits() const { return m_bits; }
    uint32_t get_MaxValue() const { return m_bits.get_MaxValue(); }
    void put_MaxValue(uint32_t maxValue) { m_bits.put_MaxValue(maxValue); }
    uint32_t get_Bits_1_Count() const { return m_bits.get_Bits_1_Count(); }
    uint32_t get_Bits_0_Count() const { return m_bits.get_Bits_0_Count(); }
    void put_Count_1(uint32_t count) { m_bits.put_Count_1(count); }
    uint32_t get_BytesInArray() const { return m_bits.get_BytesInArray(); }
    uint32_t get_Size() const { return m_bits.get_Size(); }
    uint8_t* get_ArrayPtr() { return m_bits.get_ArrayPtr(); }
    uint8_t const* get_ArrayPtr() const { return m_bits.get_ArrayPtr(); }
    static uint32_t get_TotalSize() { return Bits::get_TotalSize(); }
    void get_NonZeroBounds(uint32_t& first, uint32_t& last) const { m_bits.get_NonZeroBounds(first, last); }

    void SetAll() { m_bits.SetAll(); }
    void ClearAll() { m_bits.ClearAll(); }
    void SetBits(uint32_t from, uint32_t to) { m_bits.SetBits(from, to); }
    void ClearBits(uint32_t from, uint32_t to) { m_bits.ClearBits(from, to); }
    void Invert() { m_bits.Invert(); }
    uint32_t CountBits_1() const { return m_bits.CountBits_1(); }
    void RefreshCount_1() { m_bits.RefreshCount_1(); }
    uint32_t FindNth_1_Bit(uint32_t n) const { return m_bits.FindNth_1_Bit(n); }

    uint32_t get_BinaryRepresentationByteLength() const { return m_bits.get_BinaryRepresentationByteLength(); }
    void ToBinaryRepresentation(char* target) const { m_bits.ToBinaryRepresentation(target); }
    void FromBinaryRepresentation(char const* source, size_t available = SIZE_MAX)
    {
        m_bits.FromBinaryRepresentation(source, available);
    }

protected:
    smart_ptr<I_Set> Combine(SetOperation operation, I_Set const& other) const override;
    void CombineInPlace(SetOperation operation, I_Set const& other) override;

private:
    void CombineInPlaceWithArray(SetOperation operation, ArraySet const& other);

    Bits m_bits;
    /// The answer of the last call operator.
    uint32_t m_itemCell = 0;
};

} // namespace xeb
