// The index keys of the text values.

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Values/Value_string.h"

#include <array>
#include <limits>

namespace xeb {
namespace {

constexpr uint32_t kLengthByteSize = 1;
// The largest length that the one length byte can state, so a whole key takes at most 256 bytes.
constexpr uint32_t kMaxKeyText = std::numeric_limits<uint8_t>::max();

/// What a key keeps of a single-byte text that is longer than `kMaxKeyText`.
constexpr uint32_t kCutSingleByteText = 127;

/// Room for the text of any key as UTF-16.
using KeyUnits = std::array<char16_t, kMaxKeyText + 1>;

// The length byte is read as unsigned, so 200 stays 200. The view points into the key, which must
// outlive it, and no terminator follows the text.
std::string_view TextInKey(void const* key)
{
    return {static_cast<char const*>(key) + kLengthByteSize, *static_cast<uint8_t const*>(key)};
}

/// The part of the text of `value` that its key holds.
std::string_view TextForKey(I_Value const& value)
{
    return BytesOf(value).substr(0, value.get_ByteLengthForIndex() - kLengthByteSize);
}

// A length beyond the end of the text keeps all of it, since `substr` clamps the count.
template <class Char>
std::basic_string_view<Char> PrefixOf(std::basic_string_view<Char> text, uint64_t length)
{
    return length == 0 ? text : text.substr(0, length);
}

} // namespace

void Value_string::SetupConversionFlag()
{
    String const& encoding = m_localizable->get_StorageEncoding();
    m_needsConversion = encoding.caseCompare("UTF-16") != 0 && encoding.caseCompare("UTF16") != 0;
}

uint32_t Value_string::get_ByteLengthForIndex() const
{
    uint32_t const length = get_ByteLength();
    if (length <= kMaxKeyText)
        return kLengthByteSize + length;
    // 200 UTF-16 characters are 400 bytes and give 1 + 255 = 256, while 400 single-byte ones give
    // 1 + 127 = 128.
    return kLengthByteSize + (m_isSingleByte ? kCutSingleByteText : kMaxKeyText);
}

// `key` must have room for `get_ByteLengthForIndex()` bytes; neither padding nor a terminator is
// written.
uint32_t Value_string::CopyToIndex(void* key, bool) const
{
    std::string_view const text = TextForKey(*this);
    *static_cast<uint8_t*>(key) = static_cast<uint8_t>(text.size());
    text.copy(static_cast<char*>(key) + kLengthByteSize, text.size());
    return kLengthByteSize + static_cast<uint32_t>(text.size());
}

void Value_string::CopyFromIndex(void const* key, bool)
{
    std::string_view const text = TextInKey(key);
    // The key does not record its form, so the single-byte flag must be right beforehand. A UTF-16
    // text cut to 255 bytes counts as 127 characters, for which `BytesFor` gives 256 bytes with
    // the terminator.
    Store(text, m_isSingleByte, AllocationFor(BytesFor(text.size() / UnitSize())));
}

int32_t Value_string::CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool) const
{
    // The value's text is cut just as its key would be, so a long text can still equal its own
    // key.
    return CompareKeyTexts(TextForKey(*value), TextInKey(key), count);
}

int32_t Value_string::CompareIndexValues(void const* left, void const* right, bool) const
{
    return CompareKeyTexts(TextInKey(left), TextInKey(right), 0);
}

int32_t Value_string::CompareKeyTexts(std::string_view left, std::string_view right, uint32_t prefix) const
{
    bool const isBinary = m_compareType == COMPARE_TYPE::BinaryCompare;
    // `prefix` counts characters: 10 of UTF-16 become 20 bytes, and 0 stays 0, which means the
    // whole text.
    if (isBinary && !m_needsConversion)
        return BinaryCompareToIndexValue_(left, right, uint64_t{prefix} * UnitSize());

    // Text that is UTF-16 already is copied all the same, since a key's is not aligned.
    auto const decode = [this](std::string_view text, KeyUnits& units) -> std::u16string_view {
        if (!m_needsConversion && !m_isSingleByte)
            return {units.data(), text.copy(reinterpret_cast<char*>(units.data()), sizeof units) / sizeof(char16_t)};
        I_Converter* const converter = m_needsConversion ? m_localizable->get_StorageConverter() : nullptr;
        return {units.data(),
                m_localizable->ToUTF16(text.data(), LengthOf(text), units.data(), LengthOf(units), converter)};
    };
    // The decoded views point into these buffers, so each side needs its own until the comparison
    // is done.
    KeyUnits leftBuffer;
    KeyUnits rightBuffer;
    std::u16string_view const leftUnits = decode(left, leftBuffer);
    std::u16string_view const rightUnits = decode(right, rightBuffer);

    // Both sides are UTF-16 by now, so a character is two bytes here even if the value is
    // single-byte.
    if (isBinary)
        return BinaryCompareToIndexValue_(AsBytes(leftUnits), AsBytes(rightUnits), prefix * sizeof(char16_t));
    return NaturalCompareToIndexValue_(leftUnits, rightUnits, prefix);
}

int32_t Value_string::BinaryCompareToIndexValue_(std::string_view left, std::string_view right, uint64_t prefix)
{
    // The cut comes before the lengths are compared: with a prefix of 2, "ab" equals "abc", which
    // it would otherwise precede.
    return CompareLengthsThenBytes(PrefixOf(left, prefix), PrefixOf(right, prefix));
}

int32_t Value_string::NaturalCompareToIndexValue_(std::u16string_view left, std::u16string_view right,
                                                  uint32_t prefix) const
{
    left = PrefixOf(left, prefix);
    right = PrefixOf(right, prefix);
    // The lengths are passed along because a text cut to its prefix has no terminator at its new
    // end.
    return pwu_strcoll_uu(left.data(), LengthOf(left), right.data(), LengthOf(right), m_localizable->get_Collator());
}

} // namespace xeb
