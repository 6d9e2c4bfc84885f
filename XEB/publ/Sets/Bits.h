#pragma once

#include "XEB/publ/Sets/SetOperation.h"
#include "platform/Export.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace xeb {

/// A vector of bits for the record numbers 1 to MaxValue, with a cached count of its 1 bits.
///
/// Item n is bit (n - 1) % 8 of byte (n - 1) / 8. The storage is a whole number of 32-bit words,
/// and its spare bits, those above MaxValue, are always 0. Items outside 1..MaxValue are ignored
/// by every change and absent for every query.
///
/// There is no lock: any number of threads may read a vector that nobody changes. Large counts,
/// copies and fills use the foundation thread pool when there is one.
class WSHARED_API Bits {
public:
    /// Entry i is 1 << i.
    static std::array<uint8_t, 8> const sMasks;
    /// The number of 1 bits of each byte value.
    static std::array<uint32_t, 256> const sBitsCount;
    /// The 1-based index of the lowest 1 bit of each byte value; 0 for 0.
    static std::array<uint32_t, 256> const sFirstBitIndex;

    /// An empty vector for the items 1 to `maxValue`; without storage when that is 0.
    explicit Bits(uint32_t maxValue = 0);
    Bits(Bits const& other);
    Bits(Bits&& other) noexcept;
    ~Bits();

    /// Overwrites as many bytes as both storages have. MaxValue and the later bytes stay.
    Bits& operator=(Bits const& other);
    /// Adds item i for each i-th character of `digits` that is not '0'; clears nothing.
    Bits& operator=(char const* digits);

    /// `left operation right` as a new vector with the larger of the two MaxValues.
    static Bits Combine(Bits const& left, SetOperation operation, Bits const& right);

    /// Replaces the storage by an empty one for the items 1 to `maxValue`.
    void InitSelf(uint32_t maxValue);

    uint32_t get_MaxValue() const { return m_maxValue; }
    /// Moves the bound within the storage there is; items above the new bound are dropped.
    /// Throws xSetError when the storage has no bit for `maxValue`.
    void put_MaxValue(uint32_t maxValue);

    uint32_t get_BytesInArray() const { return m_bytesInArray; }
    uint32_t get_Size() const { return m_bytesInArray; }
    /// The storage. Whoever writes to it calls RefreshCount_1 afterwards.
    uint8_t* get_ArrayPtr() { return reinterpret_cast<uint8_t*>(m_words.get()); }
    uint8_t const* get_ArrayPtr() const { return reinterpret_cast<uint8_t const*>(m_words.get()); }
    /// The bytes of storage that all live vectors hold.
    static uint32_t get_TotalSize() { return sTotalSize.load(std::memory_order_relaxed); }

    uint32_t get_Count() const { return m_count; }
    uint32_t get_Bits_1_Count() const { return m_count; }
    uint32_t get_Bits_0_Count() const { return m_maxValue - m_count; }
    bool get_IsEmpty() const { return m_count == 0; }
    /// Overwrites the cached count without looking at the bits.
    void put_Count_1(uint32_t count) { m_count = count; }

    /// Counts the items in the storage, leaving the cached count alone.
    uint32_t CountBits_1() const;
    /// Brings the cached count and the spare bits in line with the storage.
    void RefreshCount_1();
    /// The number of items in from..to; 0 when `from` is 0.
    uint32_t CountInRange(uint32_t from, uint32_t to) const;

    bool Include(uint32_t item) const
    {
        return m_count != 0 && Covers(item) && (get_ArrayPtr()[Loc(item - 1)] & Mask(item - 1)) != 0;
    }

    void Append(uint32_t item)
    {
        if (Covers(item))
            SetBit(get_ArrayPtr() + Loc(item - 1), Mask(item - 1));
    }

    void Remove(uint32_t item)
    {
        if (Covers(item))
            ClearBit(get_ArrayPtr() + Loc(item - 1), Mask(item - 1));
    }

    /// Adds the items of [begin, end).
    void AppendSorted_123(uint32_t const* begin, uint32_t const* end);
    /// Adds the items of (first, last]: the one at `last` is read, the one at `first` is not.
    void AppendSorted_321(uint32_t const* first, uint32_t const* last);

    /// Range changes; both bounds are included, a bound of 0 counts as 1 and one above MaxValue as MaxValue.
    void SetBits(uint32_t from, uint32_t to) { FillRange(from, to, true); }
    void SetItemsInRange(uint32_t from, uint32_t to) { SetBits(from, to); }
    void ClearBits(uint32_t from, uint32_t to) { FillRange(from, to, false); }
    void SetAll();
    void ClearAll();
    void Invert();

    /// The smallest item, or 0.
    uint32_t FindFirst_1_Bit() const { return FindAfter(0, true); }
    /// The n-th smallest item, counted from 1, or 0.
    uint32_t FindNth_1_Bit(uint32_t n) const;
    /// The nearest position above `position` whose bit is `bit`, or 0.
    uint32_t FindAfter(uint32_t position, bool bit) const;
    /// The nearest position below `position` whose bit is `bit`, or 0.
    uint32_t FindBefore(uint32_t position, bool bit) const;
    /// Writes the smallest items, at most `limit`, in ascending order; returns how many.
    uint32_t CopyItems(uint32_t* target, uint32_t limit) const;
    /// The indexes of the first and last storage words that are not 0; `first > last` when there is no item.
    void get_NonZeroBounds(uint32_t& first, uint32_t& last) const;

    /// True for the same items and the same MaxValue.
    bool IsEqual(Bits const& other) const;

    /// In-place algebra. MaxValue stays, so the other vector's items above it take no part.
    void CombineInPlace(SetOperation operation, Bits const& other);
    void UnionInPlace(Bits const& other) { CombineInPlace(SetOperation::Union, other); }
    void IntersectionInPlace(Bits const& other) { CombineInPlace(SetOperation::Intersection, other); }
    void DifferenceInPlace(Bits const& other) { CombineInPlace(SetOperation::Difference, other); }
    void SymmetricDifferenceInPlace(Bits const& other) { CombineInPlace(SetOperation::SymmetricDifference, other); }

    /// The binary form: the storage size and MaxValue as little-endian 32-bit numbers, then the storage.
    uint32_t get_BinaryRepresentationByteLength() const;
    void ToBinaryRepresentation(char* target) const;
    /// Replaces the vector, reading at most `available` bytes. A form that is cut short, or whose
    /// MaxValue exceeds its storage, throws xSetError and leaves the vector without storage.
    void FromBinaryRepresentation(char const* source, size_t available = SIZE_MAX);

    /// The storage size for a MaxValue: the bytes its items need, raised to the next multiple of 4.
    static constexpr uint32_t StorageSize(uint32_t maxValue)
    {
        return maxValue == 0 ? 0 : ((Loc(maxValue - 1) + 1) & ~3u) + 4;
    }

    /// The byte, and the mask within it, of a 0-based bit index.
    static constexpr uint32_t Loc(uint32_t index) { return index / 8; }
    static constexpr uint8_t Mask(uint32_t index) { return static_cast<uint8_t>(1u << index % 8); }

    /// Change one bit of the storage and keep the count.
    void SetBit(uint8_t* byte, uint8_t mask)
    {
        m_count += (*byte & mask) == 0;
        *byte |= mask;
    }

    void ClearBit(uint8_t* byte, uint8_t mask)
    {
        m_count -= (*byte & mask) != 0;
        *byte &= static_cast<uint8_t>(~mask);
    }

private:
    /// Item 0 wraps around to the largest index, which no vector has.
    bool Covers(uint32_t item) const { return item - 1 < m_maxValue; }
    uint32_t WordCount() const { return m_bytesInArray / sizeof(uint32_t); }

    /// Replaces the storage by `bytes` bytes whose content the caller supplies.
    void Allocate(uint32_t maxValue, uint32_t bytes);
    void FillRange(uint32_t from, uint32_t to, bool bit);
    void ClearSpareBits();

    static std::atomic<uint32_t> sTotalSize;

    uint32_t m_maxValue = 0;
    uint32_t m_bytesInArray = 0;
    std::unique_ptr<uint32_t[]> m_words;
    uint32_t m_count = 0;
};

} // namespace xeb
