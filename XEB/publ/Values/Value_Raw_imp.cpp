/*
 * Keeps uninterpreted bytes in a buffer and carries them to and from text, index keys, binary
 * images and packets. Reads go through Bytes and edits in place through EditBytes, so that a
 * subclass with a second form of the content can refresh the buffer first and hear of changes.
 * Text and data setters end in StoreOrMakeNull, which keeps the buffer and takes what fits, while
 * images and packets end in ReplaceBytes or Clear, which exchange the buffer itself.
 */
#include "XEB/publ/Values/Value_Raw_imp.h"

#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "XEB/publ/Values/CounterLetters.h"
#include "XEB/publ/Values/ValueBytes.h"

#include <algorithm>
#include <limits>
#include <new>

namespace xeb {
namespace {

/// The bytes of the index key at `key`, without its prefix.
std::string_view BytesInKey(void const* key)
{
    uint32_t length = 0;
    // The varint reader returns how many bytes the prefix took, so the content starts there: a key
    // for "abc" gives prefix 1 and length 3.
    uint8_t const prefix = GetVarInt32_(static_cast<unsigned char const*>(key), &length);
    return {static_cast<char const*>(key) + prefix, length};
}

} // namespace

Value_Raw_imp::Value_Raw_imp(uint32_t capacity, uint32_t extraStorage)
    : m_bytes(capacity), m_extraStorage(static_cast<uint8_t>(extraStorage))
{}

Value_Raw_imp::Value_Raw_imp(char const* begin, char const* end) : m_bytes(std::string_view(begin, end))
{
    MarkNotNull();
}

Value_Raw_imp::Value_Raw_imp(Value_Raw_imp const& other)
    : RefCounted(other), m_bytes(other.Bytes()), m_extraStorage(other.m_extraStorage)
{
    Value_imp::put_IsRemote(other.get_IsRemote());
}

void Value_Raw_imp::UpdateBytes(ValueBuffer&) const {}

void Value_Raw_imp::OnBytesChange() {}

ValueBuffer const& Value_Raw_imp::Bytes() const
{
    UpdateBytes(m_bytes);
    return m_bytes;
}

ValueBuffer& Value_Raw_imp::EditBytes()
{
    // The refresh comes first because an edit may keep part of the old bytes; the change notice
    // then precedes the edit itself.
    UpdateBytes(m_bytes);
    OnBytesChange();
    return m_bytes;
}

void Value_Raw_imp::ReplaceBytes(ValueBuffer bytes)
{
    OnBytesChange();
    m_bytes = std::move(bytes);
    MarkNotNull();
}

void Value_Raw_imp::Clear()
{
    ReplaceBytes({});
    // This has to come last, as ReplaceBytes marks the value not null.
    put_IsNull(true);
}

void Value_Raw_imp::ClearContent()
{
    ValueBuffer& bytes = EditBytes();
    bytes.SetLength(0);
    bytes.ZeroAfterContent(1);
}

void Value_Raw_imp::Store(std::string_view content)
{
    ValueBuffer& bytes = EditBytes();
    uint32_t const oldLength = bytes.length();
    bytes.Assign(content);
    // Clears what shorter content leaves behind: "xy" over "abcde" takes the length from 5 to 2
    // and zeroes 3 bytes.
    if (oldLength > bytes.length())
        bytes.ZeroAfterContent(oldLength - bytes.length());
    MarkNotNull();
}

void Value_Raw_imp::StoreOrMakeNull(std::string_view content)
{
    if (!content.empty())
        return Store(content);
    // The qualified call runs this class's version even when a subclass overrides ClearContent, so
    // the buffer stays allocated.
    Value_Raw_imp::ClearContent();
    put_IsNull(true);
}

uint32_t Value_Raw_imp::get_Allocated() const
{
    return Bytes().capacity();
}

bool Value_Raw_imp::put_Allocated(uint32_t capacity)
{
    // get_Allocated also refreshes m_bytes, which the copy below reads directly.
    uint32_t const oldCapacity = get_Allocated();
    if (capacity == oldCapacity)
        return true;

    try {
        // The new buffer is complete before the old one is replaced, so running out of memory here
        // leaves the content as it was.
        ValueBuffer resized(capacity, m_bytes.bytes());
        EditBytes() = std::move(resized);
    } catch (std::bad_alloc const&) {
        return false;
    }
    // Shrinking from 10 to 6 gives true for 8 bytes of content, now cut to 6, and false for 4
    // bytes, though the buffer has shrunk in both cases.
    return capacity > oldCapacity || m_bytes.length() == capacity;
}

uint32_t Value_Raw_imp::get_ByteLength() const
{
    return Bytes().length();
}

void Value_Raw_imp::put_ByteLength(uint32_t length)
{
    ValueBuffer& bytes = EditBytes();
    bytes.SetLength(length);
    // The count is an upper bound and relies on ZeroAfterContent stopping at the end of the
    // buffer.
    if (get_Type() == TypeCode::kFixedBinary)
        bytes.ZeroAfterContent(bytes.capacity());
}

uint32_t Value_Raw_imp::put_Length(uint32_t length)
{
    EditBytes().SetLength(length);
    return m_bytes.length();
}

uint32_t Value_Raw_imp::get_ByteLengthForIndex() const
{
    unsigned char prefix[kMaxVarIntLength];
    uint32_t const length = get_ByteLength();
    return PutVarInt64(prefix, length) + length;
}

uint32_t Value_Raw_imp::get_Length() const
{
    return get_ByteLength();
}

uint32_t Value_Raw_imp::get_MaxChars() const
{
    return std::numeric_limits<uint32_t>::max();
}

uint32_t Value_Raw_imp::get_StorageSize() const
{
    return get_Allocated() + m_extraStorage;
}

char const* Value_Raw_imp::begin() const
{
    return Bytes().data();
}

char const* Value_Raw_imp::end() const
{
    ValueBuffer const& bytes = Bytes();
    return bytes.data() + bytes.length();
}

void Value_Raw_imp::Assign(I_Value const& source)
{
    // A source of the same kind hands over its bytes directly, and one that is empty but not null
    // still makes this value null.
    if (source.get_IsNull())
        StoreOrMakeNull({});
    else if (source.get_Type() == get_Type())
        StoreOrMakeNull(BytesOf(source));
    else
        Value_imp::Assign(source);
}

int32_t Value_Raw_imp::Compare(I_Value const& other, COMPARE_TYPE) const
{
    if (auto const order = CompareNulls(*this, other))
        return *order;
    return CompareLeadingBytes(Bytes().bytes(), BytesOf(other));
}

uint32_t Value_Raw_imp::CopyToIndex(void* key, bool) const
{
    std::string_view const bytes = Bytes().bytes();
    int const prefix = PutVarInt64(static_cast<unsigned char*>(key), bytes.size());
    return static_cast<uint32_t>(prefix + bytes.copy(static_cast<char*>(key) + prefix, bytes.size()));
}

void Value_Raw_imp::CopyFromIndex(void const* key, bool)
{
    // Store, unlike StoreOrMakeNull, turns a key of length 0 into an empty value that is not null.
    Store(BytesInKey(key));
}

int32_t Value_Raw_imp::CompareToIndexValue(I_Value const* value, void const* key, uint32_t, bool) const
{
    return CompareBytes(BytesOf(*value), BytesInKey(key));
}

int32_t Value_Raw_imp::CompareIndexValues(void const* left, void const* right, bool) const
{
    return CompareBytes(BytesInKey(left), BytesInKey(right));
}

char16_t* Value_Raw_imp::get_String(char16_t* buffer, int32_t maxBytes) const
{
    auto* const first = reinterpret_cast<char*>(buffer);
    char* last = get_String(first, maxBytes);
    // The result is counted in whole units, so 5 bytes get a zero sixth and the returned pointer
    // is 3 units past buffer.
    if ((last - first) % sizeof(char16_t) != 0)
        *last++ = '\0';
    return reinterpret_cast<char16_t*>(last);
}

char* Value_Raw_imp::get_String(char* buffer, int32_t maxBytes) const
{
    if (!buffer || maxBytes < 1)
        return buffer;
    return buffer + Bytes().bytes().copy(buffer, static_cast<size_t>(maxBytes));
}

String Value_Raw_imp::get_String(int32_t maxBytes) const
{
    return String(Leading(Bytes().bytes(), maxBytes));
}

void Value_Raw_imp::put_String(char const* begin, char const* end)
{
    StoreOrMakeNull(ViewOf(begin, end));
}

void Value_Raw_imp::put_String(char16_t const* begin, char16_t const* end)
{
    StoreOrMakeNull(AsBytes(ViewOf(begin, end)));
}

void Value_Raw_imp::put_String(String const& text)
{
    StoreOrMakeNull(text.isSingleByte() ? text.bytes() : AsBytes(text.view()));
}

uint32_t Value_Raw_imp::get_BinaryRepresentationByteLength() const
{
    return kImagePrefixSize + get_ByteLength();
}

void Value_Raw_imp::FromBinaryRepresentation(char const* image)
{
    std::string_view const bytes = BytesInImage(image);
    if (bytes.empty())
        Clear();
    else
        ReplaceBytes(ValueBuffer(bytes));
}

void Value_Raw_imp::ToBinaryRepresentation(char* image) const
{
    WriteImage(Bytes().bytes(), image);
}

void Value_Raw_imp::Init()
{
    if (get_Allocated() == 0)
        return Clear();
    ValueBuffer& bytes = EditBytes();
    bytes.SetLength(bytes.capacity());
    std::fill_n(bytes.data(), bytes.length(), kFirstCounterLetter);
    MarkNotNull();
}

void Value_Raw_imp::Increment()
{
    ValueBuffer& bytes = EditBytes();
    AdvanceCounterLetters(bytes.data(), bytes.length());
}

uint32_t Value_Raw_imp::get_Data(unsigned char* buffer, uint32_t size) const
{
    return buffer ? static_cast<uint32_t>(Bytes().bytes().copy(reinterpret_cast<char*>(buffer), size)) : 0;
}

void Value_Raw_imp::put_Data(unsigned char const* bytes, uint32_t size)
{
    // A null pointer counts as no bytes, whatever the size says, and makes the value null.
    StoreOrMakeNull({reinterpret_cast<char const*>(bytes), bytes ? size : 0});
}

void Value_Raw_imp::From(I_PacketRcv* packet, bool)
{
    Receive(packet, nullptr);
}

void Value_Raw_imp::Receive(I_PacketRcv* packet, ByteReader::UnderrunHandler onUnderrun)
{
    // The flag is read first, and a block follows only when it is false, just as To writes them.
    if (packet->get_Boolean())
        Clear();
    else
        ReplaceBytes(ReceiveBlock(packet, onUnderrun));
}

void Value_Raw_imp::To(I_PacketSnd* packet, bool) const
{
    StPacketLevel const level(packet);
    ValueBuffer const& bytes = Bytes();
    // The flag tells of a missing buffer, so an empty value that has one is sent as a block of
    // length 0.
    packet->put_Boolean(bytes.data() == nullptr);
    if (bytes.data())
        SendBlock(packet, bytes.bytes());
}

} // namespace xeb
