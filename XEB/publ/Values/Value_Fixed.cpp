/*
 * Implements the storage of a value that is one native number, kept as raw bytes in machine order
 * in `m_bytes`. The byte work goes through `CopyInOrder`, and the comparisons of numbers load both
 * sides and end in `CompareNumbers`. Packet traffic picks its call at compile time by the storage
 * of the kind's row in `kTypeTable`. Keys and images carry no null state, so reading one marks the
 * value not null, while packets, `Increment` and `ClearContent` leave that state alone. The list
 * at the end fixes which kinds exist.
 */
#include "XEB/publ/Values/Value_Fixed.h"

#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/SmartCompare.h"

#include <algorithm>
#include <cstring>

namespace xeb {
namespace {

/// The packet operations of each of `StoredNumbers`, in its order.
constexpr std::tuple kPacketReads{&I_PacketRcv::get_Boolean, &I_PacketRcv::get_Byte,   &I_PacketRcv::get_Short,
                                  &I_PacketRcv::get_UShort,  &I_PacketRcv::get_Long,   &I_PacketRcv::get_ULong,
                                  &I_PacketRcv::get_LLong,   &I_PacketRcv::get_ULLong, &I_PacketRcv::get_Float,
                                  &I_PacketRcv::get_Double};
// Must keep the order of `kPacketReads`: one index serves both tuples, so a shifted entry would
// make `To` send a number in another form than `From` reads.
constexpr std::tuple kPacketWrites{&I_PacketSnd::put_Boolean, &I_PacketSnd::put_Byte,   &I_PacketSnd::put_Short,
                                   &I_PacketSnd::put_UShort,  &I_PacketSnd::put_Long,   &I_PacketSnd::put_ULong,
                                   &I_PacketSnd::put_LLong,   &I_PacketSnd::put_ULLong, &I_PacketSnd::put_Float,
                                   &I_PacketSnd::put_Double};

// The storage, not the type code, picks the packet call, so kinds with the same storage have the
// same packet form.
template <uint32_t kCode>
constexpr size_t kStorageIndex = static_cast<size_t>(kTypeTable[kCode].storage);

/// Copies `kWidth` bytes, in reverse order if `swap`. The two places may be the same.
template <size_t kWidth>
void CopyInOrder(void const* source, void* target, bool swap)
{
    // The local buffer is what lets `source` and `target` be one place, as in `SwapBytes(stored,
    // stored)`; a single `memcpy` onto its own source is undefined.
    char bytes[kWidth];
    std::memcpy(bytes, source, kWidth);
    // With a width of 4, the bytes 01 02 03 04 become 04 03 02 01. A width of 1 comes out
    // unchanged.
    if (swap)
        std::ranges::reverse(bytes);
    std::memcpy(target, bytes, kWidth);
}

// Turns a key into a number without touching the key: the bytes are put into machine order in a
// local copy.
template <class Number>
Number LoadKey(void const* key, bool swap)
{
    char bytes[sizeof(Number)];
    CopyInOrder<sizeof(Number)>(key, bytes, swap);
    return LoadNumber<Number>(bytes);
}

} // namespace

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_Allocated() const
{
    return kWidth;
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_ByteLength() const
{
    return kWidth;
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_ByteLengthForIndex() const
{
    return kWidth;
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_MaxChars() const
{
    return kTypeTable[kCode].maxChars;
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_Type() const
{
    return kCode;
}

template <uint32_t kCode>
char const* Value_Fixed<kCode>::begin() const
{
    return m_bytes;
}

template <uint32_t kCode>
char const* Value_Fixed<kCode>::end() const
{
    return m_bytes + kWidth;
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::CopyToIndex(void* key, bool swap) const
{
    CopyInOrder<kWidth>(m_bytes, key, swap);
    return kWidth;
}

// A key has no room for a null mark, so whatever is read from one counts as content.
template <uint32_t kCode>
void Value_Fixed<kCode>::CopyFromIndex(void const* key, bool swap)
{
    CopyInOrder<kWidth>(key, m_bytes, swap);
    MarkNotNull();
}

template <uint32_t kCode>
int32_t Value_Fixed<kCode>::Compare(I_Value const& other, COMPARE_TYPE) const
{
    if (auto const order = CompareNulls(*this, other))
        return *order;
    // Two kinds may differ in width and meaning, so the bytes of `other` are read as a `Number`
    // only once the codes agree. The nullable form reports the same code as the plain one and
    // takes the direct way below.
    if (other.get_Type() != kCode)
        return SmartCompare(*this, other);
    return CompareNumbers(Load(), LoadNumber<Number>(other.begin()));
}

// Compares `value`, not this object, with the key. Only the key may be in reversed order, and null
// states are not looked at, so `value` must hold a number of this kind.
template <uint32_t kCode>
int32_t Value_Fixed<kCode>::CompareToIndexValue(I_Value const* value, void const* key, uint32_t, bool swap) const
{
    return CompareNumbers(LoadNumber<Number>(value->begin()), LoadKey<Number>(key, swap));
}

template <uint32_t kCode>
int32_t Value_Fixed<kCode>::CompareIndexValues(void const* left, void const* right, bool swap) const
{
    return CompareNumbers(LoadKey<Number>(left, swap), LoadKey<Number>(right, swap));
}

template <uint32_t kCode>
int32_t Value_Fixed<kCode>::CompareOnlyValueTo(char const* stored) const
{
    return CompareNumbers(Load(), LoadNumber<Number>(stored));
}

template <uint32_t kCode>
void Value_Fixed<kCode>::SwapBytes(void const* source, void* target) const
{
    CopyInOrder<kWidth>(source, target, true);
}

template <uint32_t kCode>
void Value_Fixed<kCode>::SwapBytes(void* stored) const
{
    SwapBytes(stored, stored);
}

template <uint32_t kCode>
void Value_Fixed<kCode>::SwapBytes()
{
    SwapBytes(m_bytes, m_bytes);
}

template <uint32_t kCode>
uint32_t Value_Fixed<kCode>::get_BinaryRepresentationByteLength() const
{
    return kWidth;
}

// Goes through the key reader, so an image also makes the value not null. Images are in machine
// order, hence no swap.
template <uint32_t kCode>
void Value_Fixed<kCode>::FromBinaryRepresentation(char const* image)
{
    CopyFromIndex(image, false);
}

template <uint32_t kCode>
void Value_Fixed<kCode>::ToBinaryRepresentation(char* image) const
{
    CopyToIndex(image, false);
}

template <uint32_t kCode>
void Value_Fixed<kCode>::Init()
{
    Store(Number{1});
}

// Integers are added as `uint64_t`, where overflow wraps instead of being undefined, and then cut
// to their own width: an `int16_t` of 32767 gives 32768, stored as -32768. A `bool` that is true
// gives 2, which casts back to true.
template <uint32_t kCode>
void Value_Fixed<kCode>::Increment()
{
    if constexpr (std::is_floating_point_v<Number>)
        Overwrite(Load() + 1);
    else
        Overwrite(static_cast<Number>(static_cast<uint64_t>(Load()) + 1));
}

template <uint32_t kCode>
void Value_Fixed<kCode>::From(I_PacketRcv* packet, bool)
{
    Overwrite((packet->*std::get<kStorageIndex<kCode>>(kPacketReads))());
}

template <uint32_t kCode>
void Value_Fixed<kCode>::To(I_PacketSnd* packet, bool) const
{
    (packet->*std::get<kStorageIndex<kCode>>(kPacketWrites))(Load());
}

template <uint32_t kCode>
void Value_Fixed<kCode>::ClearContent()
{
    Overwrite(Number{});
}

// The member bodies are visible only here, so a kind missing from this list would fail to link.
// Keep it in step with the `extern` list of the header.
template class Value_Fixed<TypeCode::kBoolean>;
template class Value_Fixed<TypeCode::kByte>;
template class Value_Fixed<TypeCode::kShort>;
template class Value_Fixed<TypeCode::kUShort>;
template class Value_Fixed<TypeCode::kMedium>;
template class Value_Fixed<TypeCode::kUMedium>;
template class Value_Fixed<TypeCode::kLong>;
template class Value_Fixed<TypeCode::kULong>;
template class Value_Fixed<TypeCode::kLLong>;
template class Value_Fixed<TypeCode::kULLong>;
template class Value_Fixed<TypeCode::kObjectPtr>;
template class Value_Fixed<TypeCode::kFloat>;
template class Value_Fixed<TypeCode::kDouble>;
template class Value_Fixed<TypeCode::kEnum8>;
template class Value_Fixed<TypeCode::kEnum16>;
template class Value_Fixed<TypeCode::kMoney>;
template class Value_Fixed<TypeCode::kDate>;
template class Value_Fixed<TypeCode::kTime>;
template class Value_Fixed<TypeCode::kDateTime>;

} // namespace xeb
