/*
 * Keeps a set of numbers as bits in 32-bit words, where item n is bit n - 1, together with a
 * cached count of the 1 bits. Two rules tie the methods together: bits above MaxValue are 0, and
 * m_count matches the storage. Bulk changes work on whole bytes or words and then restore both
 * rules, often through RefreshCount_1. The storage may be longer than MaxValue needs, so methods
 * that take two operands work out the common length first.
 */
#include "XEB/publ/Sets/Bits.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/BitLoops.h"
#include "XEB/publ/Sets/Vectorized.h"
#include "XEB/publ/Threads/Parallel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace xeb {
namespace {

// The same storage is searched by words but filled, copied, counted and combined by bytes. Item 10
// is bit 9 of word 0, which must also be bit 1 of byte 1.
static_assert(std::endian::native == std::endian::little, "words and bytes must number their bits alike");

constexpr uint32_t kWordBits = 32;
constexpr uint32_t kAllOnes = UINT32_MAX;
constexpr uint8_t kFullByte = 0xFF;

/// A storage larger than this is counted on the thread pool, this many bytes to a task.
constexpr uint64_t kCountChunkBytes = 1'024'000;

// Leads the binary representation and is copied as raw memory, so the order and width of the
// fields are part of the format. The storage bytes follow it directly.
struct BinaryHeader {
    uint32_t bytesInArray;
    uint32_t maxValue;
};

template <class Entry>
constexpr std::array<uint32_t, 256> ByteTable(Entry entry)
{
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<uint32_t>(entry(byte));
    return table;
}

/// The bits of a word from the place of the 0-based bit `index` upward.
constexpr uint32_t MaskFrom(uint32_t index)
{
    // The remainder keeps the shift below 32, as a shift by the full width is undefined. Index 35
    // gives a shift of 3 and the mask 0xFFFFFFF8.
    return kAllOnes << index % kWordBits;
}

/// The bits of a word up to and including the place of the 0-based bit `index`.
constexpr uint32_t MaskThrough(uint32_t index)
{
    // Index 35 gives a shift of 31 - 3 = 28 and the mask 0xF, bits 0 to 3.
    return kAllOnes >> (kWordBits - 1 - index % kWordBits);
}

constexpr uint32_t OneBits(uint32_t word)
{
    return static_cast<uint32_t>(std::popcount(word));
}

/// The item that the lowest 1 bit of storage word `index` stands for.
constexpr uint32_t LowestItem(uint32_t index, uint32_t word)
{
    // Word 2 with the value 8 gives 2 * 32 + 3 + 1 = 68. The word must not be 0, or the answer
    // would be the first item of the next word.
    return index * kWordBits + static_cast<uint32_t>(std::countr_zero(word)) + 1;
}

/// The first word from `index` up to `last` that holds a candidate once XORed with `flip`, or
/// `last`. Runs of empty words, the bulk of a sparse search, are skipped 32 bytes at a time.
uint32_t SkipEmptyWords(uint32_t const* words, uint32_t index, uint32_t last, uint32_t flip)
{
    constexpr uint32_t kRun = 8;
    uint64_t const wideFlip = uint64_t{flip} << kWordBits | flip;
    auto const pair = [&](uint32_t at) {
        uint64_t twoWords;
        // Copying through memcpy avoids reading 32-bit words through a 64-bit pointer, which would
        // break the aliasing and alignment rules.
        std::memcpy(&twoWords, words + at, sizeof twoWords);
        return twoWords ^ wideFlip;
    };
    for (; index + kRun <= last; index += kRun) {
        if ((pair(index) | pair(index + 2) | pair(index + 4) | pair(index + 6)) != 0)
            break;
    }
    // Finds the exact word within the run that stopped the loop above, or walks the short tail.
    // Word `last` itself is not examined, so the caller must check it.
    while (index < last && (words[index] ^ flip) == 0)
        ++index;
    return index;
}

/// The words that hold the items from..to, and the part of the two outer words that does.
struct WordSpan {
    // Needs 1 <= from <= to, since 0 would wrap. For 30..70 the words are 0 to 2: firstMask covers
    // bits 29 to 31, lastMask bits 0 to 5, and word 1 is the inner part, so 3 + 32 + 6 = 41 items.
    // Within a single word firstMask does all the work and lastMask is 0, so no bit is counted
    // twice.
    WordSpan(uint32_t from, uint32_t to)
        : first((from - 1) / kWordBits), last((to - 1) / kWordBits),
          firstMask(MaskFrom(from - 1) & (first == last ? MaskThrough(to - 1) : kAllOnes)),
          lastMask(first == last ? 0 : MaskThrough(to - 1))
    {}

    size_t InnerOffset() const { return (first + size_t{1}) * sizeof(uint32_t); }
    size_t InnerBytes() const { return first == last ? 0 : (last - first - 1) * sizeof(uint32_t); }

    // The masks are computed from first and last, and members are initialized in the order of
    // declaration, so these two must stay ahead of the masks.
    uint32_t first;
    uint32_t last;
    uint32_t firstMask;
    uint32_t lastMask;
};

} // namespace

constinit std::array<uint8_t, 8> const Bits::sMasks = {1, 2, 4, 8, 16, 32, 64, 128};
constinit std::array<uint32_t, 256> const Bits::sBitsCount = ByteTable(OneBits);
// Entries are 1-based, with 0 for a byte without 1 bits: byte 12 has its lowest 1 at bit 2 and
// gives 3.
constinit std::array<uint32_t, 256> const Bits::sFirstBitIndex =
    ByteTable([](uint32_t byte) { return byte == 0 ? 0 : LowestItem(0, byte); });
constinit std::atomic<uint32_t> Bits::sTotalSize = 0;

Bits::Bits(uint32_t maxValue)
{
    InitSelf(maxValue);
}

Bits::Bits(Bits const& other)
{
    // The copy takes the other's storage size, not just what its MaxValue needs, so put_MaxValue
    // can grow it equally far.
    Allocate(other.m_maxValue, other.m_bytesInArray);
    CopyBytes(get_ArrayPtr(), other.get_ArrayPtr(), m_bytesInArray);
    m_count = other.m_count;
}

// The source is left with 0 bytes, so its destructor takes nothing off sTotalSize and the moved
// storage stays counted once.
Bits::Bits(Bits&& other) noexcept
    : m_maxValue(std::exchange(other.m_maxValue, 0)), m_bytesInArray(std::exchange(other.m_bytesInArray, 0)),
      m_words(std::move(other.m_words)), m_count(std::exchange(other.m_count, 0))
{}

Bits::~Bits()
{
    sTotalSize.fetch_sub(m_bytesInArray, std::memory_order_relaxed);
}

Bits& Bits::operator=(Bits const& other)
{
    if (this != &other) {
        CopyBytes(get_ArrayPtr(), other.get_ArrayPtr(), std::min(m_bytesInArray, other.m_bytesInArray));
        // This object keeps its own MaxValue, so copied bits may lie above it; they are cleared
        // here before the count. Item 40 does not survive in a set up to 35.
        RefreshCount_1();
    }
    return *this;
}

Bits& Bits::operator=(char const* digits)
{
    // Digit `index` stands for item index + 1, so "0110" appends 2 and 3. Digits beyond MaxValue
    // are not read.
    for (uint32_t index = 0; index < m_maxValue && digits[index] != '\0'; ++index) {
        if (digits[index] != '0')
            Append(index + 1);
    }
    return *this;
}

Bits Bits::Combine(Bits const& left, SetOperation operation, Bits const& right)
{
    Bits const& wider = left.m_maxValue >= right.m_maxValue ? left : right;
    Bits result;
    result.Allocate(wider.m_maxValue, StorageSize(wider.m_maxValue));

    uint32_t const size = result.m_bytesInArray;
    // The result's size belongs in the minimum because an operand may have more storage than its
    // MaxValue calls for.
    uint32_t const common = std::min({size, left.m_bytesInArray, right.m_bytesInArray});
    details::CombineBits(operation, result.get_ArrayPtr(), left.get_ArrayPtr(), right.get_ArrayPtr(), common);

    // Past the common bytes only the operand with the longer storage has items.
    Bits const& longer = left.m_bytesInArray >= right.m_bytesInArray ? left : right;
    bool const dropsRest =
        operation == SetOperation::Intersection || (operation == SetOperation::Difference && &longer != &left);
    uint32_t const kept = dropsRest ? common : std::min(size, longer.m_bytesInArray);
    CopyBytes(result.get_ArrayPtr() + common, longer.get_ArrayPtr() + common, kept - common);
    // Allocate leaves the storage uninitialized, so the three steps must cover it all. With 4
    // bytes on the left, 12 on the right and a result of 12, a union combines 4 and copies 8,
    // while a difference combines 4 and zeroes 8.
    FillBytes(result.get_ArrayPtr() + kept, 0, size - kept);

    result.RefreshCount_1();
    return result;
}

void Bits::Allocate(uint32_t maxValue, uint32_t bytes)
{
    // `bytes` must be a multiple of 4. The new words hold garbage until the caller fills them. If
    // the allocation throws, the object is still as it was.
    m_words = bytes == 0 ? nullptr : std::make_unique_for_overwrite<uint32_t[]>(bytes / sizeof(uint32_t));
    // Must run before m_bytesInArray is overwritten. When the storage shrinks the difference
    // wraps, and the wrapping addition still gives the right total.
    sTotalSize.fetch_add(bytes - m_bytesInArray, std::memory_order_relaxed);
    m_bytesInArray = bytes;
    m_maxValue = maxValue;
    m_count = 0;
}

void Bits::InitSelf(uint32_t maxValue)
{
    Allocate(maxValue, StorageSize(maxValue));
    ClearAll();
}

void Bits::put_MaxValue(uint32_t maxValue)
{
    // The storage is not reallocated: 8 bytes allow a MaxValue of up to 64. The product is taken
    // in 64 bits so that it can't overflow.
    if (maxValue > uint64_t{m_bytesInArray} * 8)
        throw xSetError();
    // Items above the new limit go while the old MaxValue still stands, because range changes are
    // cut off at m_maxValue.
    if (maxValue < m_maxValue)
        ClearBits(maxValue + 1, m_maxValue);
    m_maxValue = maxValue;
}

void Bits::ClearSpareBits()
{
    uint32_t const firstSpareWord = m_maxValue / kWordBits;
    if (firstSpareWord >= WordCount())
        return;
    // For a MaxValue of 40 this keeps bits 0 to 7 of word 1, items 33 to 40. For a multiple of 32
    // the mask is full and the whole word is cleared.
    m_words[firstSpareWord] &= ~MaskFrom(m_maxValue);
    std::fill(m_words.get() + firstSpareWord + 1, m_words.get() + WordCount(), 0);
}

uint32_t Bits::CountBits_1() const
{
    // The chunks may be counted on several threads at once, so they add to an atomic; only the sum
    // matters, hence the relaxed order.
    std::atomic<uint64_t> total = 0;
    auto const countChunk = [&](uint64_t begin, uint64_t end) {
        total.fetch_add(details::CountOneBits(get_ArrayPtr() + begin, end - begin), std::memory_order_relaxed);
    };
    if (m_bytesInArray > kCountChunkBytes)
        RunInChunks(m_bytesInArray, kCountChunkBytes, countChunk);
    else
        countChunk(0, m_bytesInArray);
    // Storage for the largest MaxValue has 2^32 bits, a count that 32 bits can't hold, so the
    // total is limited before the cast.
    return static_cast<uint32_t>(std::min<uint64_t>(total, m_maxValue));
}

void Bits::RefreshCount_1()
{
    // Clearing comes first, or stray bits above MaxValue would be counted.
    ClearSpareBits();
    m_count = CountBits_1();
}

uint32_t Bits::CountInRange(uint32_t from, uint32_t to) const
{
    to = std::min(to, m_maxValue);
    if (from == 0 || from > to)
        return 0;
    WordSpan const span(from, to);
    uint64_t const inner = details::CountOneBits(get_ArrayPtr() + span.InnerOffset(), span.InnerBytes());
    return OneBits(m_words[span.first] & span.firstMask) + static_cast<uint32_t>(inner) +
           OneBits(m_words[span.last] & span.lastMask);
}

void Bits::AppendSorted_123(uint32_t const* begin, uint32_t const* end)
{
    for (uint32_t const* item = begin; item < end; ++item)
        Append(*item);
}

void Bits::AppendSorted_321(uint32_t const* first, uint32_t const* last)
{
    // The walk runs down from `last`, which is read, to `first`, which is not. With last = first +
    // 3 it appends last[0], last[-1] and last[-2].
    for (uint32_t const* item = last; item > first; --item)
        Append(*item);
}

void Bits::FillRange(uint32_t from, uint32_t to, bool bit)
{
    // A `from` of 0 gets past the second test, so an empty range of numbers needs the third;
    // std::clamp below also requires m_maxValue to be at least 1.
    if (from > to || from > m_maxValue || m_maxValue == 0)
        return;
    // A bound of 0 stands for the first item, so 0..0 changes item 1.
    from = std::max(from, 1u);
    to = std::clamp(to, 1u, m_maxValue);

    // The old items of the range must be counted before the bits change. Setting 3..6 where one
    // item is present takes off 1 and later adds 4.
    m_count -= CountInRange(from, to);
    WordSpan const span(from, to);
    FillBytes(get_ArrayPtr() + span.InnerOffset(), bit ? kFullByte : 0, span.InnerBytes());
    if (bit) {
        m_words[span.first] |= span.firstMask;
        m_words[span.last] |= span.lastMask;
        m_count += to - from + 1;
    } else {
        m_words[span.first] &= ~span.firstMask;
        m_words[span.last] &= ~span.lastMask;
    }
}

void Bits::SetAll()
{
    FillBytes(get_ArrayPtr(), kFullByte, m_bytesInArray);
    ClearSpareBits();
    m_count = m_maxValue;
}

void Bits::ClearAll()
{
    FillBytes(get_ArrayPtr(), 0, m_bytesInArray);
    m_count = 0;
}

void Bits::Invert()
{
    std::transform(m_words.get(), m_words.get() + WordCount(), m_words.get(), std::bit_not());
    // The inversion also turned the spare bits to 1.
    ClearSpareBits();
    m_count = m_maxValue - m_count;
}

uint32_t Bits::FindNth_1_Bit(uint32_t n) const
{
    if (n == 0)
        return 0;
    return details::Vectorized([this, n] {
        // The number of 1 bits still to pass over. For n = 7 it starts at 6; a first word with 5
        // items leaves 1, so the second word loses its lowest 1 bit and the next one is the
        // answer.
        uint32_t before = n - 1;
        for (uint32_t index = 0; index < WordCount(); ++index) {
            uint32_t word = m_words[index];
            if (before < OneBits(word)) {
                for (; before > 0; --before)
                    word &= word - 1;
                return LowestItem(index, word);
            }
            before -= OneBits(word);
        }
        return 0u;
    });
}

uint32_t Bits::FindAfter(uint32_t position, bool bit) const
{
    if (position >= m_maxValue)
        return 0;

    // The 0-based index of the bit after `position` is `position` itself.
    uint32_t const flip = bit ? 0 : kAllOnes;
    uint32_t const lastWord = (m_maxValue - 1) / kWordBits;
    uint32_t index = position / kWordBits;
    // XOR with `flip` turns a search for 0 bits into one for 1 bits. After position 5 in {3, 40}
    // up to 50, word 0 has no candidate left, and bit 7 of word 1 gives 32 + 7 + 1 = 40.
    uint32_t candidates = (m_words[index] ^ flip) & MaskFrom(position);
    if (candidates == 0 && index < lastWord) {
        index = SkipEmptyWords(m_words.get(), index + 1, lastWord, flip);
        candidates = m_words[index] ^ flip;
    }
    // Spare bits are 0 and would pass for hits in a search for 0 bits, so those above MaxValue are
    // masked off.
    if (index == lastWord)
        candidates &= MaskThrough(m_maxValue - 1);
    return candidates == 0 ? 0 : LowestItem(index, candidates);
}

uint32_t Bits::FindBefore(uint32_t position, bool bit) const
{
    if (position < 2 || m_maxValue == 0)
        return 0;

    uint32_t const flip = bit ? 0 : kAllOnes;
    // The 0-based index of the highest item allowed. A position past the end is cut back: 100 in a
    // set up to 50 starts at index 49.
    uint32_t const start = std::min(position - 1, m_maxValue) - 1;
    uint32_t index = start / kWordBits;
    uint32_t candidates = (m_words[index] ^ flip) & MaskThrough(start);
    while (candidates == 0 && index > 0)
        candidates = m_words[--index] ^ flip;
    // If nothing was found, the index is 0 and so is the width, which gives 0 without a separate
    // test. Bit 7 in word 1 gives 32 + 8 = 40.
    return index * kWordBits + static_cast<uint32_t>(std::bit_width(candidates));
}

uint32_t Bits::CopyItems(uint32_t* target, uint32_t limit) const
{
    uint32_t copied = 0;
    for (uint32_t index = 0; index < WordCount() && copied < limit; ++index) {
        // Each step strips the lowest 1 bit, so the items come out in ascending order. The target
        // needs room for `limit` items or for the whole set, whichever is less.
        for (uint32_t word = m_words[index]; word != 0 && copied < limit; word &= word - 1)
            target[copied++] = LowestItem(index, word);
    }
    return copied;
}

void Bits::get_NonZeroBounds(uint32_t& first, uint32_t& last) const
{
    uint32_t const smallest = FindFirst_1_Bit();
    if (smallest == 0) {
        // An empty set gets first = last + 1, so a loop over first..last does nothing. The minimum
        // of 1 keeps `last` from wrapping below 0.
        first = std::max(WordCount(), 1u);
        last = first - 1;
        return;
    }
    first = (smallest - 1) / kWordBits;
    last = WordCount() - 1;
    while (m_words[last] == 0)
        --last;
}

bool Bits::IsEqual(Bits const& other) const
{
    // Storage lengths may differ for the same MaxValue, but words past the shorter one hold only
    // spare bits, which are 0.
    uint32_t const common = std::min(WordCount(), other.WordCount());
    return m_maxValue == other.m_maxValue && m_count == other.m_count &&
           std::equal(m_words.get(), m_words.get() + common, other.m_words.get());
}

void Bits::CombineInPlace(SetOperation operation, Bits const& other)
{
    uint32_t const common = std::min(m_bytesInArray, other.m_bytesInArray);
    details::CombineBits(operation, get_ArrayPtr(), get_ArrayPtr(), other.get_ArrayPtr(), common);
    // Past the common bytes the other set has no items, so an intersection must clear them; the
    // other operations leave them as they are.
    if (operation == SetOperation::Intersection)
        FillBytes(get_ArrayPtr() + common, 0, m_bytesInArray - common);
    RefreshCount_1();
}

uint32_t Bits::get_BinaryRepresentationByteLength() const
{
    return static_cast<uint32_t>(sizeof(BinaryHeader)) + m_bytesInArray;
}

void Bits::ToBinaryRepresentation(char* target) const
{
    BinaryHeader const header{m_bytesInArray, m_maxValue};
    std::memcpy(target, &header, sizeof header);
    CopyBytes(target + sizeof header, get_ArrayPtr(), m_bytesInArray);
}

void Bits::FromBinaryRepresentation(char const* source, size_t available)
{
    // Emptying the object first means that every throw below leaves an empty set.
    InitSelf(0);
    BinaryHeader header;
    if (available < sizeof header)
        throw xSetError();
    std::memcpy(&header, source, sizeof header);

    uint32_t const bytes = header.bytesInArray;
    // The check above keeps the subtraction from wrapping. The storage limit bounds the allocation
    // and keeps the rounding below from overflowing.
    if (bytes > available - sizeof header || bytes > StorageSize(UINT32_MAX) || header.maxValue > uint64_t{bytes} * 8)
        throw xSetError();

    // Rounds up to whole words: 5 bytes become 8. The last 3 are not copied, but MaxValue is at
    // most 40 then, so RefreshCount_1 clears them as spare bits.
    Allocate(header.maxValue, (bytes + 3) & ~3u);
    CopyBytes(get_ArrayPtr(), source + sizeof header, bytes);
    RefreshCount_1();
}

} // namespace xeb
