/*
 * Holds text in one buffer, either as single bytes or as UTF-16, with `m_isSingleByte` telling
 * which. A setter picks the form and the allocation; `Store` then lets `Place` cut the text to fit
 * and write it with a terminator, and updates the form and the null mark last. Getters read the
 * bytes in their present form or convert them through `m_localizable`. A remote value keeps
 * incoming bytes unconverted. Ordinary assignments keep the allocation, while `Load` can enlarge
 * it.
 */
#include "XEB/publ/Values/Value_string.h"

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/ScratchBuffer.h"
#include "XEB/publ/Values/CounterLetters.h"
#include "XEB/publ/Values/ScalarText.h"
#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueConversion.h"

#include <algorithm>

namespace xeb {
namespace {

/// The characters that a buffer of `allocation` bytes holds beside their terminator.
uint32_t RoomIn(uint32_t allocation, uint32_t unitSize)
{
    // The `max` keeps an empty buffer from wrapping below 0. Ten bytes hold 4 UTF-16 characters or
    // 9 single bytes; 0 or 1 byte holds none in either form.
    return std::max(allocation / unitSize, 1U) - 1;
}

template <class Char>
std::basic_string_view<Char> BeforeTerminator(std::basic_string_view<Char> text)
{
    // Without a terminator the search gives `npos`, and the whole text is returned.
    return text.substr(0, text.find(Char{}));
}

} // namespace

template class Value_Nullable<Value_string>;

Value_string::Value_string() : Value_string(-1) {}

// A negative limit means no storage at all, so such a value has no room for text until it is given
// an allocation.
Value_string::Value_string(int32_t maxChars, smart_ptr<I_Localizable> const& localizable, COMPARE_TYPE compareType)
    : m_text(maxChars < 0 ? 0 : BytesFor(maxChars)), m_compareType(compareType)
{
    put_Localizable(localizable);
}

Value_string::Value_string(Value_string const& other)
    : Value_imp(other), m_text(other.m_text), m_localizable(other.m_localizable), m_compareType(other.m_compareType),
      m_isSingleByte(other.m_isSingleByte), m_needsConversion(other.m_needsConversion)
{
    // The base's copy constructor resets the remote flag, so it is carried over here. The
    // qualified name avoids a virtual call during construction.
    Value_imp::put_IsRemote(other.get_IsRemote());
}

smart_ptr<I_Value> Value_string::Clone(bool withValue) const
{
    return CompleteClone(new Value_string(*this), withValue);
}

void Value_string::put_Localizable(smart_ptr<I_Localizable> const& localizable)
{
    // Other methods use `m_localizable` without a null check, so a null argument is replaced by
    // the shared system object.
    m_localizable = localizable ? localizable.get() : GetLocalizableSys_Shared().get();
}

uint32_t Value_string::get_Allocated() const
{
    return m_text.capacity();
}

bool Value_string::put_Allocated(uint32_t bytes)
{
    // An equal size keeps the content; a different one replaces the buffer and drops the text. The
    // form and the null mark stay in both cases.
    if (bytes != m_text.capacity())
        Allocate(bytes);
    return true;
}

void Value_string::Allocate(uint32_t bytes)
{
    m_text = ValueBuffer(bytes);
}

uint32_t Value_string::AllocationFor(uint64_t) const
{
    // The requested size is ignored: the capacity is fixed for assignments, and longer text is cut
    // by `Place`.
    return m_text.capacity();
}

uint32_t Value_string::get_ByteLength() const
{
    // In UTF-16 an odd length is rounded down to whole characters, so 7 bytes count as 6.
    return m_isSingleByte ? m_text.length() : m_text.length() / sizeof(char16_t) * sizeof(char16_t);
}

void Value_string::put_ByteLength(uint32_t bytes)
{
    m_text.SetLength(bytes);
    // A `kString` value has the whole rest of its buffer zeroed, so nothing of a longer earlier
    // text remains; other types get just a terminator.
    m_text.ZeroAfterContent(get_Type() == TypeCode::kString ? m_text.capacity() : UnitSize());
}

void Value_string::LocateEnd()
{
    std::string_view const buffer(m_text.data(), m_text.capacity());
    // For use after the buffer was filled directly: the length is taken from the first terminator,
    // or from the capacity if there is none. UTF-16 must be searched by units, because a letter
    // such as "A" contains a zero byte.
    m_text.SetLength((m_isSingleByte ? BeforeTerminator(buffer) : AsBytes(BeforeTerminator(AsUnits(buffer)))).size());
}

uint32_t Value_string::get_Length() const
{
    return m_text.length() / UnitSize();
}

uint32_t Value_string::get_MaxChars() const
{
    // Counted in UTF-16 characters even while the text is single-byte: 20 bytes give 9 in both
    // forms.
    return RoomIn(m_text.capacity(), sizeof(char16_t));
}

uint32_t Value_string::get_StorageSize() const
{
    // The capacity without one terminator, which is 18 of 20 bytes in UTF-16 and 19 in single
    // bytes. The `max` prevents a wrap for an empty buffer.
    return std::max(m_text.capacity(), UnitSize()) - UnitSize();
}

uint32_t Value_string::get_Type() const
{
    return TypeCode::kString;
}

COMPARE_TYPE Value_string::get_CompareType() const
{
    return m_compareType;
}

void Value_string::put_CompareType(COMPARE_TYPE compareType)
{
    m_compareType = compareType;
}

char const* Value_string::begin() const
{
    return m_text.data();
}

char const* Value_string::end() const
{
    return m_text.data() + get_ByteLength();
}

void Value_string::ClearContent()
{
    m_text.SetLength(0);
    // Two zero bytes end the text in either form.
    m_text.ZeroAfterContent(sizeof(char16_t));
}

void Value_string::Store(std::string_view bytes, bool isSingleByte, uint32_t allocation)
{
    // `m_isSingleByte` still describes the old text at this point, so the unit size is passed
    // along. Form and mark change only after the text is in place; if placing throws, both keep
    // their old state.
    Place(bytes, isSingleByte ? sizeof(char) : sizeof(char16_t), allocation);
    m_isSingleByte = isSingleByte;
    MarkNotNull();
}

void Value_string::Place(std::string_view bytes, uint32_t unitSize, uint32_t allocation)
{
    // The text is cut to whole units that leave room for the terminator: 7 bytes of UTF-16 in an
    // allocation of 6 become min(3, 2) * 2 = 4 bytes.
    bytes = bytes.substr(0, std::min<size_t>(bytes.size() / unitSize, RoomIn(allocation, unitSize)) * unitSize);
    // With a new size, the new buffer is filled before it replaces the old one, so `bytes` may
    // point into the present content, as it does when called from `MakeRoomFor`.
    if (allocation == m_text.capacity())
        m_text.Assign(bytes);
    else
        m_text = ValueBuffer(allocation, bytes);
    m_text.ZeroAfterContent(sizeof(char16_t));
}

void Value_string::StoreInPlace(std::u16string_view units)
{
    // As a converter stores: the null state is the caller's.
    Place(AsBytes(units), sizeof(char16_t), m_text.capacity());
    // The capacity stays, so units that do not fit have been cut.
    m_isSingleByte = false;
}

void Value_string::MakeRoomFor(uint32_t chars)
{
    // Keeps the present text along with its form and null mark, and does nothing when the
    // allocation would not change.
    if (uint32_t const allocation = AllocationFor(BytesFor(chars)); allocation != m_text.capacity())
        Place(Bytes(), UnitSize(), allocation);
}

void Value_string::Load(std::string_view bytes, bool isSingleByte)
{
    // Unlike the assignments, loading may enlarge the buffer but never shrinks it. Ten bytes need
    // 12 with the terminator, so a capacity of 8 grows to 12 and one of 20 stays.
    uint32_t const need = bytes.empty() ? 0 : ValueBuffer::CheckedSize(bytes.size() + sizeof(char16_t));
    Store(bytes, isSingleByte, std::max(m_text.capacity(), need));
}

void Value_string::DoAssign(std::u16string_view text)
{
    Store(AsBytes(text), false, AllocationFor(BytesFor(text.size())));
}

void Value_string::DoAssign(std::string_view singleByteText)
{
    // Room is asked for as if each byte were a UTF-16 character, so the same text would also fit
    // after a change of form.
    Store(singleByteText, true, AllocationFor(BytesFor(singleByteText.size())));
}

void Value_string::Assign(I_Value const& source)
{
    try {
        DoAssign(source);
    } catch (...) {
        // Callers rely on an assignment to a text never failing.
    }
}

void Value_string::DoAssign(I_Value const& source)
{
    auto const* const text = dynamic_cast<Value_string const*>(&source);
    // The direct copy is only for a non-null text of the same type; everything else is converted,
    // or just sets the null mark.
    if (source.get_IsNull() || !text || source.get_Type() != get_Type()) {
        // The mark is set before the conversion because a converter that stores through
        // `StoreInPlace` does not change it.
        put_IsNull(source.get_IsNull());
        if (!source.get_IsNull())
            ConvertValue(&source, this);
    } else if (text->m_isSingleByte && (m_isSingleByte || get_IsRemote())) {
        // Bytes are taken over as they are only if this value already holds single bytes or is
        // remote. Otherwise the source is read as UTF-16 below.
        DoAssign(text->Bytes());
    } else {
        text->WithUnits([this](std::u16string_view units) { DoAssign(units); });
    }
}

uint64_t Value_string::EncodedSizeLimit(size_t units, I_Converter* converter) const
{
    // A signature or the shift sequences of a stateful encoding come on top of the characters.
    constexpr size_t kSpareCharacters = 10;
    // The converter passed in has priority, then the one of the localizable, then UTF-8.
    if (!converter)
        converter = m_localizable->get_IOConverter();
    // An upper bound, not the exact size: 5 units at up to 3 bytes each give (5 + 10) * 3 = 45.
    return (units + kSpareCharacters) * (converter ? converter : GetConverter_UTF8())->get_MaxCharSize();
}

void Value_string::DoAssignFromUTF16(Value_string const& source, I_Converter* converter)
{
    if (source.get_IsNull())
        return put_IsNull(true);

    source.WithUnits([&](std::u16string_view units) {
        uint64_t const limit = EncodedSizeLimit(units.size(), converter);
        // The converter gets no more room than the buffer will have, so `Place` need not cut the
        // result in the middle of a multi-byte character. With a limit of 45 and a capacity of 20,
        // the room is 19 bytes.
        auto const room = static_cast<int32_t>(std::min<uint64_t>(limit, RoomIn(AllocationFor(limit + 1), 1)));
        ScratchBuffer<char> encoded(room);
        char const* const end =
            m_localizable->FromUTF16(units.data(), LengthOf(units), encoded.data(), room, converter);
        std::string_view const bytes(encoded.data(), end);
        // The request covers the larger of the encoded and the UTF-16 size, plus a terminator.
        Store(bytes, true, AllocationFor(std::max(bytes.size(), AsBytes(units).size()) + 1));
    });
}

int32_t Value_string::Compare(I_Value const& other, COMPARE_TYPE compareType) const
{
    // Null sorts before every non-null value, and two nulls are equal; the text is not looked at
    // then.
    if (auto const order = CompareNulls(*this, other))
        return *order;

    // Binary order wins if either side of the request asks for it, and a remote value always uses
    // it.
    bool const isBinary =
        get_IsRemote() || m_compareType == COMPARE_TYPE::BinaryCompare || compareType == COMPARE_TYPE::BinaryCompare;
    // Only binary and natural order are computed; for any other request the result is 0 without a
    // look at the texts.
    if (!isBinary && compareType != COMPARE_TYPE::NatureCompare)
        return 0;

    auto const compare = [&](std::u16string_view left, std::u16string_view right) {
        return isBinary ? CompareLengthsThenBytes(AsBytes(left), AsBytes(right))
                        : NaturalCompareToIndexValue_(left, right, 0);
    };
    // The form of `other` is inferred from its lengths, as the interface does not tell it: "ab"
    // has 2 characters in 2 bytes as single bytes, but in 4 as UTF-16. An empty text counts as
    // UTF-16.
    bool const otherIsSingleByte = other.get_ByteLength() != other.get_Length() * sizeof(char16_t);
    if (!m_isSingleByte && !otherIsSingleByte)
        return compare(AsUnits(Bytes()), AsUnits(BytesOf(other)));
    // Two single-byte texts can be compared directly only in binary order, since the natural
    // comparison works on UTF-16.
    if (m_isSingleByte && otherIsSingleByte && isBinary)
        return CompareLengthsThenBytes(Bytes(), BytesOf(other));
    // Mixed forms are brought to UTF-16 first. The temporary strings live until the whole
    // expression ends, so their views stay valid during the comparison.
    return compare(get_String(-1).view(), other.get_String(-1).view());
}

String Value_string::get_String(int32_t maxChars) const
{
    return m_isSingleByte ? String(Leading(Bytes(), maxChars)) : String(Leading(AsUnits(Bytes()), maxChars));
}

char16_t* Value_string::get_String(char16_t* buffer, int32_t maxChars) const
{
    // Here a limit of -1 does not mean the whole text, as it does for the `String` form: anything
    // below 1 leaves the buffer untouched.
    if (!buffer || maxChars < 1)
        return buffer;
    // The text ends at an embedded zero character, if one comes before the limit.
    return WithUnits(
        [&](std::u16string_view units) { return CopyTerminated(BeforeTerminator(Leading(units, maxChars)), buffer); });
}

char* Value_string::get_String(char* buffer, int32_t maxChars) const
{
    if (!buffer || maxChars < 1)
        return buffer;
    if (m_isSingleByte)
        return CopyTerminated(Leading(Bytes(), maxChars), buffer);
    // A remote value in UTF-16 is not converted; the caller gets a null pointer and an unchanged
    // buffer.
    return get_IsRemote() ? nullptr : Encode(buffer, maxChars, nullptr);
}

char* Value_string::get_String(char* buffer, int32_t size, I_Converter* converter) const
{
    // `size` includes the terminator, while `maxChars` in the overload above does not: a size of
    // 10 leaves 9 bytes for text.
    return !buffer || size < 1 ? buffer : Encode(buffer, size - 1, converter);
}

char* Value_string::Encode(char* buffer, int32_t maxBytes, I_Converter* converter) const
{
    char* const end = WithUnits([&](std::u16string_view units) {
        // The terminator is written after up to `maxBytes` bytes, so the buffer must have room for
        // one more.
        return m_localizable->FromUTF16(units.data(), LengthOf(units), buffer, maxBytes, converter);
    });
    *end = '\0';
    return end;
}

void Value_string::put_String(char16_t const* begin, char16_t const* end)
{
    if (begin)
        DoAssign(ViewOf(begin, end));
    else
        put_IsNull(true);
}

void Value_string::put_String(char const* begin, char const* end)
{
    put_String(begin, end, nullptr);
}

void Value_string::put_String(char const* begin, char const* end, I_Converter* converter)
{
    // A null pointer makes the value null, whereas an empty range stores an empty text.
    if (!begin)
        return put_IsNull(true);
    std::string_view const bytes = ViewOf(begin, end);
    // Bytes for a remote value are stored unchanged, and `converter` is not used.
    if (get_IsRemote())
        return DoAssign(bytes);

    if (!converter)
        converter = m_localizable->get_IOConverter();
    if (!converter)
        converter = GetLocalizableSys_Shared()->get_IOConverter();

    // The conversion is told the room that there will be, so that it cuts between characters.
    size_t const limit = bytes.size() + 1;
    // For 30 bytes of text and a capacity of 20, this is min(31, 9) = 9 units.
    auto const room =
        static_cast<int32_t>(std::min<size_t>(limit, RoomIn(AllocationFor(BytesFor(limit)), sizeof(char16_t))));
    ScratchBuffer<char16_t> units(room);
    char16_t const* const unitsEnd =
        m_localizable->ToUTF16(bytes.data(), LengthOf(bytes), units.data(), room, converter);
    DoAssign(std::u16string_view(units.data(), unitsEnd));
}

void Value_string::put_String(String const& text)
{
    // ASCII means the same in either form, and only a remote value keeps it as bytes.
    if (text.isSingleByte() && get_IsRemote()) {
        std::string_view const bytes = text.bytes();
        put_String(bytes.data(), bytes.data() + bytes.size());
    } else {
        put_String(text.begin(), text.end());
    }
}

template <class Number>
Number Value_string::GetNumber() const
{
    return m_isSingleByte ? ReadNumber<Number>(Bytes()) : ReadNumber<Number>(AsUnits(Bytes()));
}

template <class Number>
void Value_string::PutNumber(Number number, uint32_t reservedChars)
{
    char16_t units[ShortText::kCapacity + 1];
    char16_t const* const end = PrintNumber(number).CopyTo(units);
    // The request depends on the widest text of the number's type, not on the digits at hand. What
    // goes beyond the room is cut as with any text.
    Store(AsBytes({units, end}), false, AllocationFor(BytesFor(reservedChars)));
}

void Value_string::put_Boolean(bool value)
{
    // A value with room for fewer than two characters is left empty rather than given the digit.
    uint32_t const reservedChars = kTypeTable[TypeCode::kBoolean].maxChars;
    // The value is then empty but not null, because `Store` clears the mark.
    if (uint32_t const allocation = AllocationFor(BytesFor(reservedChars)); RoomIn(allocation, sizeof(char16_t)) < 2)
        Store({}, false, allocation);
    else
        PutNumber(value, reservedChars);
}

bool Value_string::get_Boolean() const
{
    return GetNumber<bool>();
}

void Value_string::put_Byte(uint8_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kByte].maxChars);
}

uint8_t Value_string::get_Byte() const
{
    return GetNumber<uint8_t>();
}

void Value_string::put_Short(int16_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kShort].maxChars);
}

int16_t Value_string::get_Short() const
{
    return GetNumber<int16_t>();
}

void Value_string::put_UShort(uint16_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kUShort].maxChars);
}

uint16_t Value_string::get_UShort() const
{
    return GetNumber<uint16_t>();
}

void Value_string::put_Medium(int32_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kMedium].maxChars);
}

int32_t Value_string::get_Medium() const
{
    return GetNumber<int32_t>();
}

void Value_string::put_Long(int32_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kLong].maxChars);
}

int32_t Value_string::get_Long() const
{
    return GetNumber<int32_t>();
}

void Value_string::put_ULong(uint32_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kULong].maxChars);
}

uint32_t Value_string::get_ULong() const
{
    return GetNumber<uint32_t>();
}

void Value_string::put_LLong(int64_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kLLong].maxChars);
}

int64_t Value_string::get_LLong() const
{
    return GetNumber<int64_t>();
}

void Value_string::put_ULLong(uint64_t value)
{
    PutNumber(value, kTypeTable[TypeCode::kULLong].maxChars);
}

uint64_t Value_string::get_ULLong() const
{
    return GetNumber<uint64_t>();
}

void Value_string::put_Float(float value)
{
    PutNumber(value, kTypeTable[TypeCode::kFloat].maxChars);
}

float Value_string::get_Float() const
{
    return GetNumber<float>();
}

void Value_string::put_Double(double value)
{
    PutNumber(value, kTypeTable[TypeCode::kDouble].maxChars);
}

double Value_string::get_Double() const
{
    return GetNumber<double>();
}

uint32_t Value_string::get_BinaryRepresentationByteLength() const
{
    return kImagePrefixSize + get_ByteLength();
}

void Value_string::FromBinaryRepresentation(char const* image)
{
    // The image does not tell the form, so the bytes are read in the form that this value has
    // already. The buffer grows if they need more room.
    Load(BytesInImage(image), m_isSingleByte);
}

void Value_string::ToBinaryRepresentation(char* image) const
{
    WriteImage(Bytes(), image);
}

void Value_string::Init()
{
    if (get_MaxChars() == 0)
        return put_IsNull(true);

    // `get_MaxChars` is divided by the unit size once more: a capacity of 20 gives 9, from which
    // UTF-16 text gets 4 letters and single-byte text 9.
    uint32_t const length = get_MaxChars() / UnitSize();
    if (m_isSingleByte)
        std::fill_n(m_text.data(), length, kFirstCounterLetter);
    else
        std::fill_n(reinterpret_cast<char16_t*>(m_text.data()), length, kFirstCounterLetter);
    // The letters were written straight into the buffer, past the old length perhaps, so the
    // length is set afterwards and the rest is terminated.
    put_ByteLength(length * UnitSize());
    MarkNotNull();
}

void Value_string::Increment()
{
    // Letters change in place within the present length; neither the length nor the null mark is
    // touched, so `Init` has to come first.
    if (m_isSingleByte)
        AdvanceCounterLetters(m_text.data(), get_Length());
    else
        AdvanceCounterLetters(reinterpret_cast<char16_t*>(m_text.data()), get_Length());
}

} // namespace xeb
