/*
 * Implements a mutable UTF-16 text whose positions and counts are in units, not characters.
 * Changes pass through `Edit`, which marks the cached byte form stale and lowers the ASCII flag
 * where the new content may break it. Incoming bytes meet in `AppendBytes`, which widens ASCII
 * directly and decodes the rest; outgoing bytes are made and cached by `BytesIn`. Numbers are
 * formatted as ASCII bytes and take the same way in. A caller that writes into a buffer must end
 * with the matching release method, which sets the final length.
 */
#include "kernel/text/Utf16String.h"

#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/CallerBlock.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "XEB/publ/Util_classes/XmlText.h"
#include "kernel/text/Converters.h"
#include "kernel/text/IcuStatus.h"
#include "kernel/text/UnicodeFunctions.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace kernel {
namespace {

using xeb::I_String;
using xeb::LengthOf;
using xeb::ViewOf;

std::u16string_view TextOf(I_String const* string)
{
    return ViewOf(string->c_str(), string->length());
}

std::u16string FromUtf8(char const* text, int32_t length)
{
    std::u16string units;
    Decode(DefaultConverter(), ViewOf(text, length), units);
    return units;
}

/// The start of `text` as far as it can belong to a number.
std::string LeadingAscii(std::u16string_view text)
{
    // Stopping at the first unit beyond ASCII makes the narrowing to `char` lossless: "12"
    // followed by U+20AC gives "12".
    return {text.begin(), std::ranges::find_if_not(text, xeb::ascii::IsAscii)};
}

int32_t PositionOf(size_t found)
{
    return found == std::u16string::npos ? -1 : static_cast<int32_t>(found);
}

/// A negative count means: to the end.
size_t CountOf(int32_t count)
{
    return count < 0 ? std::u16string::npos : static_cast<size_t>(count);
}

// Only grows the text: its content stays, new elements are zero, and a negative or smaller size
// changes nothing.
template <class Text>
void MakeRoom(Text& text, int32_t size)
{
    if (size > std::ssize(text))
        text.resize(static_cast<size_t>(size));
}

/// Ends `text` after `length` elements, or at its first NUL when `length` is negative.
template <class Text>
void EndAt(Text& text, int32_t length)
{
    // When no NUL is found, `find` returns `npos` and the minimum keeps the whole text. In a
    // buffer of ten units that begins with "abc" and a NUL, a negative length gives 3.
    size_t const end = length < 0 ? text.find(typename Text::value_type{}) : static_cast<size_t>(length);
    text.resize(std::min(end, text.size()));
}

// The receiver owns the block. Its extra element holds the terminator.
template <class Char>
Char* CopyToHeap(std::basic_string_view<Char> text)
{
    Char* const copy = xeb::internal::NewCallerBlock<Char>(text.size() + 1);
    xeb::CopyTerminated(text, copy);
    return copy;
}

// The result may be longer than `text`, since U+00DF becomes "SS" in upper case. A result that was
// cut short is therefore no error: the lambda returns the size ICU needs, by which `FillGrowing`
// can tell that the room was too small.
std::u16string MapCase(std::u16string_view text, decltype(u_strToUpper) map)
{
    constexpr char kLanguageNeutral[] = "";
    std::u16string result;
    FillGrowing(result, text.size(), [&](char16_t* target, int32_t capacity) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t const needed = map(target, capacity, text.data(), LengthOf(text), kLanguageNeutral, &status);
        ThrowUnlessDoneOrCut(status);
        return needed;
    });
    return result;
}

/// True for a surrogate without its partner beside it, which no reader of UTF-8 could be given.
bool IsLoneSurrogate(std::u16string_view text, size_t index)
{
    char16_t const unit = text[index];
    // Order matters: in D83D DE00 neither unit is lone, in DE00 D83D both are.
    if (U16_IS_LEAD(unit))
        return index + 1 == text.size() || !U16_IS_TRAIL(text[index + 1]);
    if (U16_IS_TRAIL(unit))
        return index == 0 || !U16_IS_LEAD(text[index - 1]);
    return false;
}

/// Appends the unit at `index` of `text` as it stands in a JSON string: a control character, and a lone surrogate, as
/// its escape, so that the text keeps every unit also in UTF-8.
void AppendJsonEscaped(std::u16string& result, std::u16string_view text, size_t index)
{
    // The two tables run in parallel: backspace has index 2 in the first, and index 2 of the
    // second is "b". A new entry must go into both at the same place.
    constexpr std::u16string_view kEscaped = u"\"\\\b\f\n\r\t";
    constexpr std::u16string_view kLetters = u"\"\\bfnrt";
    constexpr unsigned kByteBits = 8;
    constexpr unsigned kByteMask = 0xFF;

    char16_t const unit = text[index];
    if (size_t const found = kEscaped.find(unit); found != kEscaped.npos) {
        result += u'\\';
        result += kLetters[found];
    } else if (unit < u' ' || IsLoneSurrogate(text, index)) {
        result += u"\\u";
        for (unsigned const byte : {unsigned{unit} >> kByteBits, unsigned{unit} & kByteMask}) {
            result += xeb::sHex[byte][0];
            result += xeb::sHex[byte][1];
        }
    } else {
        result += unit;
    }
}

} // namespace

Utf16String::Utf16String(std::string_view utf8)
{
    SetBytes(utf8);
}

// The stale byte form keeps its storage for the next encoding. The flag can only fall here,
// because `&=` never raises it; a method that replaces the whole text must set it afterwards.
std::u16string& Utf16String::Edit(bool addsOnlySingleBytes)
{
    if (m_byteForm)
        m_byteForm->isCurrent = false;
    m_isSingleByte &= addsOnlySingleBytes;
    return m_text;
}

void Utf16String::SetBytes(std::string_view utf8)
{
    Edit().clear();
    // The text is empty now and thus ASCII, whatever it held before. `AppendBytes` lowers the flag
    // again if the new bytes call for it.
    m_isSingleByte = true;
    AppendBytes(utf8);
}

void Utf16String::AppendBytes(std::string_view utf8)
{
    if (xeb::ascii::AllAscii(utf8)) {
        // The old size is taken before the resize, as it marks where the new units begin.
        size_t const end = m_text.size();
        Edit().resize(end + utf8.size());
        std::ranges::copy(utf8, m_text.data() + end);
    } else {
        Edit(false) += FromUtf8(utf8.data(), LengthOf(utf8));
    }
}

// Holds one encoding at a time: a request for another one overwrites the bytes, and with them what
// earlier views show.
Utf16String::ByteForm& Utf16String::BytesIn(char const* encoding) const
{
    if (!m_byteForm)
        m_byteForm = std::make_unique<ByteForm>();

    ByteForm& form = *m_byteForm;
    bool const isDefault = IsDefaultEncoding(encoding);
    // Whatever `IsDefaultEncoding` accepts is stored under one name, so changing between such
    // spellings does not encode again.
    std::string_view const name = isDefault ? "" : encoding;
    if (!form.isCurrent || form.encoding != name) {
        auto const converter = isDefault ? nullptr : MakeConverter(encoding);
        // The form counts as current only after `Encode` has finished. If that throws, the next
        // request encodes anew instead of returning partial bytes under the new name.
        form.isCurrent = false;
        form.encoding = name;
        Encode(converter ? *converter : DefaultConverter(), m_text, form.bytes);
        form.isCurrent = true;
    }
    return form;
}

// The result may equal the size, which is the end and no valid unit. In a text of five units, -3
// gives 0 and 9 gives 5.
size_t Utf16String::Clamp(int32_t position) const
{
    return std::min(static_cast<size_t>(std::max(position, 0)), m_text.size());
}

I_String* Utf16String::Clone() const
{
    // The byte form is not copied; the clone makes its own when asked.
    return new Utf16String(m_text, m_isSingleByte);
}

void Utf16String::setTo(char const* text, int32_t length)
{
    SetBytes(ViewOf(text, length));
}

void Utf16String::setTo(char16_t const* text, int32_t length)
{
    // The units are not scanned, so the flag falls even when they are all ASCII.
    Edit(false) = ViewOf(text, length);
}

void Utf16String::setTo(I_String const* other)
{
    Edit() = TextOf(other);
    // `Edit` could only have lowered the flag, yet the new text may be ASCII where the old one was
    // not.
    m_isSingleByte = other->isSingleByte();
}

int32_t Utf16String::compare(char const* text, int32_t length) const
{
    auto const other = ViewOf(text, length);
    if (!xeb::ascii::AllAscii(other))
        return m_text.compare(FromUtf8(text, length));

    // ASCII bytes equal their units, so they are compared in place without building a decoded
    // copy.
    auto const [mine, theirs] = std::ranges::mismatch(m_text, other);
    // One text is the start of the other, or they are equal: "ab" against "abc" gives 0 - 1 = -1,
    // equal texts give 0 - 0 = 0.
    if (mine == m_text.end() || theirs == other.end())
        return (mine != m_text.end()) - (theirs != other.end());
    return *mine - *theirs;
}

int32_t Utf16String::compare(char16_t const* text, int32_t length) const
{
    return m_text.compare(ViewOf(text, length));
}

int32_t Utf16String::compare(I_String const* other) const
{
    return m_text.compare(TextOf(other));
}

int32_t Utf16String::caseCompare(char const* text, int32_t length, uint32_t options) const
{
    return CompareFolded(m_text, FromUtf8(text, length), options);
}

int32_t Utf16String::caseCompare(char16_t const* text, int32_t length, uint32_t options) const
{
    return CompareFolded(m_text, ViewOf(text, length), options);
}

int32_t Utf16String::caseCompare(I_String const* other, uint32_t options) const
{
    return CompareFolded(m_text, TextOf(other), options);
}

bool Utf16String::startsWith(I_String const* other) const
{
    return m_text.starts_with(TextOf(other));
}

bool Utf16String::endsWith(I_String const* other) const
{
    return m_text.ends_with(TextOf(other));
}

int32_t Utf16String::getCapacity() const
{
    return static_cast<int32_t>(std::min<size_t>(m_text.capacity(), INT32_MAX));
}

int32_t Utf16String::length() const
{
    return LengthOf(m_text);
}

bool Utf16String::isEmpty() const
{
    return m_text.empty();
}

bool Utf16String::isSingleByte() const
{
    return m_isSingleByte;
}

char16_t const* Utf16String::c_str() const
{
    return m_text.c_str();
}

char16_t* Utf16String::getBuffer(int32_t size)
{
    // The caller may write any units, so the ASCII promise is given up beforehand.
    MakeRoom(Edit(false), size);
    return m_text.data();
}

void Utf16String::releaseBuffer(int32_t length)
{
    // `Edit` runs a second time because bytes requested since `getBuffer` would show an unfinished
    // text.
    EndAt(Edit(false), length);
}

char16_t* Utf16String::getBufferOwnership()
{
    // The copy must come before `clear()`, which leaves this string empty.
    char16_t* const copy = CopyToHeap<char16_t>(m_text);
    clear();
    return copy;
}

std::string_view Utf16String::bytes(char const* encoding) const
{
    // All threads share one empty string, which therefore must not fill its cache.
    if (m_text.empty())
        return "";
    return BytesIn(encoding).bytes;
}

char const* Utf16String::getBufferA(char const* encoding) const
{
    // Both possible sources, the literal and the `std::string`, have a NUL behind the last byte,
    // so the pointer also serves as a C string.
    return bytes(encoding).data();
}

char* Utf16String::getBufferA(int32_t size)
{
    // Goes to `BytesIn` directly, since an empty string also needs a buffer of its own here, which
    // `bytes()` would not give it.
    ByteForm& form = BytesIn(kDefaultEncoding);
    // From here on the caller's writes may differ from `m_text`, so the bytes must not be served
    // as its encoding.
    form.isCurrent = false;
    MakeRoom(form.bytes, size);
    return form.bytes.data();
}

void Utf16String::releaseBufferA(int32_t length)
{
    if (!m_byteForm)
        return;
    EndAt(m_byteForm->bytes, length);
    // The source is the object's own byte form. This works because `Edit` marks it stale but
    // leaves its bytes alone.
    SetBytes(m_byteForm->bytes);
}

char* Utf16String::getBufferOwnershipA()
{
    char* const copy = CopyToHeap(bytes(kDefaultEncoding));
    clear();
    return copy;
}

void Utf16String::setInt(int32_t value)
{
    setLLong(value);
}

void Utf16String::setUInt(uint32_t value)
{
    setULLong(value);
}

void Utf16String::setLLong(int64_t value)
{
    SetBytes(xeb::FormatInteger(value).view());
}

void Utf16String::setULLong(uint64_t value)
{
    SetBytes(xeb::FormatInteger(value).view());
}

void Utf16String::setIntAsHex(int32_t value)
{
    // The step through `uint32_t` keeps the sign from spreading: -1 gives FFFFFFFF and not sixteen
    // digits.
    setLLongAsHex(static_cast<uint32_t>(value));
}

void Utf16String::setLLongAsHex(int64_t value)
{
    constexpr int kHexadecimal = 16;
    // As an unsigned value a negative number shows its two's complement digits and no minus sign.
    SetBytes(xeb::NumberText(static_cast<uint64_t>(value), kHexadecimal).view());
    toUpper();
}

void Utf16String::setDouble(double value)
{
    SetBytes(xeb::FormatShortest(value).view());
}

void Utf16String::addInt(int32_t value)
{
    addLLong(value);
}

void Utf16String::addUInt(uint32_t value)
{
    addULLong(value);
}

void Utf16String::addLLong(int64_t value)
{
    AppendBytes(xeb::FormatInteger(value).view());
}

void Utf16String::addULLong(uint64_t value)
{
    AppendBytes(xeb::FormatInteger(value).view());
}

void Utf16String::addDouble(double value)
{
    AppendBytes(xeb::FormatShortest(value).view());
}

int32_t Utf16String::parseInt() const
{
    return xeb::ParseLong(LeadingAscii(m_text));
}

uint32_t Utf16String::parseUInt() const
{
    return xeb::ParseULong(LeadingAscii(m_text));
}

int64_t Utf16String::parseLLong() const
{
    return xeb::ParseLLong(LeadingAscii(m_text));
}

uint64_t Utf16String::parseULLong() const
{
    return xeb::ParseULLong(LeadingAscii(m_text));
}

double Utf16String::parseDouble() const
{
    return xeb::ParseDouble(LeadingAscii(m_text));
}

void Utf16String::append(char16_t unit)
{
    Edit(false) += unit;
}

void Utf16String::append(char const* text, int32_t length)
{
    AppendBytes(ViewOf(text, length));
}

void Utf16String::append(char16_t const* text, int32_t length)
{
    Edit(false) += ViewOf(text, length);
}

void Utf16String::append(I_String const* other)
{
    // The result stays marked as ASCII only if both texts were, so the other string's own flag
    // decides.
    Edit(other->isSingleByte()) += TextOf(other);
}

I_String* Utf16String::mid(int32_t start, int32_t count) const
{
    // Clamping matters because `substr` throws for a start beyond the end. For "hello", `mid(3,
    // 10)` gives "lo" and `mid(9, 1)` an empty string. A part of an ASCII text is ASCII, so the
    // flag carries over.
    return new Utf16String(m_text.substr(Clamp(start), CountOf(count)), m_isSingleByte);
}

I_String* Utf16String::left(int32_t count) const
{
    return new Utf16String(m_text.substr(0, Clamp(count)), m_isSingleByte);
}

I_String* Utf16String::right(int32_t count) const
{
    // For "hello", a count of 2 starts at 5 - 2 = 3 and gives "lo"; a count of 9 is clamped to 5
    // and gives the whole text.
    return new Utf16String(m_text.substr(m_text.size() - Clamp(count)), m_isSingleByte);
}

void Utf16String::insert(int32_t position, I_String const* other)
{
    replace(position, 0, other);
}

void Utf16String::remove(int32_t start, int32_t count)
{
    Edit().erase(Clamp(start), CountOf(count));
}

void Utf16String::replace(int32_t start, int32_t count, I_String const* other)
{
    // With "hello", start 1, count 2 and "X" the result is "hXlo". A count of 0 only inserts, and
    // a negative one replaces everything from `start` on.
    Edit(other->isSingleByte()).replace(Clamp(start), CountOf(count), TextOf(other));
}

void Utf16String::clear()
{
    Edit().clear();
}

void Utf16String::reverse()
{
    std::ranges::reverse(Edit());
    // Reversing the units also turns surrogate pairs around: A D83D DE00 becomes DE00 D83D A, and
    // the swap restores D83D DE00 A.
    for (size_t i = 1; i < m_text.size(); ++i) {
        if (U16_IS_TRAIL(m_text[i - 1]) && U16_IS_LEAD(m_text[i])) {
            std::swap(m_text[i - 1], m_text[i]);
            // Steps past the repaired pair, whose trail could otherwise be swapped with a lone
            // lead that follows it.
            ++i;
        }
    }
}

bool Utf16String::truncate(int32_t length)
{
    size_t const end = Clamp(length);
    // Leaving before `Edit` keeps the byte form current when nothing is cut. A negative length
    // counts as 0 and empties the text.
    if (end == m_text.size())
        return false;
    Edit().resize(end);
    return true;
}

void Utf16String::trim()
{
    auto const isSpace = [](char16_t unit) { return u_isUWhiteSpace(unit); };
    std::u16string& text = Edit();
    // `base()` of the reverse search is the place just behind the last unit to keep. A text of
    // nothing but white space is emptied here, and the next step finds nothing to do.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    text.erase(text.begin(), std::ranges::find_if_not(text, isSpace));
}

void Utf16String::toUpper()
{
    // The right side is evaluated first, so `m_text` is read before it is replaced and stays as it
    // was if the mapping throws. ASCII maps to ASCII, which lets the flag stand.
    Edit() = MapCase(m_text, u_strToUpper);
}

void Utf16String::toLower()
{
    Edit() = MapCase(m_text, u_strToLower);
}

int32_t Utf16String::find(char16_t const* text, int32_t start) const
{
    return PositionOf(m_text.find(ViewOf(text), Clamp(start)));
}

int32_t Utf16String::find(char16_t unit, int32_t start) const
{
    return PositionOf(m_text.find(unit, Clamp(start)));
}

int32_t Utf16String::reverseFind(char16_t unit) const
{
    return PositionOf(m_text.rfind(unit));
}

int32_t Utf16String::findOneOf(char const* units, int32_t start) const
{
    // Decoding comes first, so that a character of several bytes is looked for as its unit and not
    // byte by byte.
    return findOneOf(FromUtf8(units, -1).c_str(), start);
}

int32_t Utf16String::findOneOf(char16_t const* units, int32_t start) const
{
    return PositionOf(m_text.find_first_of(ViewOf(units), Clamp(start)));
}

int32_t Utf16String::indexOf(I_String const* other) const
{
    return PositionOf(m_text.find(TextOf(other)));
}

char16_t Utf16String::charAt(int32_t index) const
{
    // An index past the end is clamped to the size, where `std::u16string` holds a NUL. A negative
    // one needs its own test, since clamping would return the first unit.
    return index >= 0 ? m_text[Clamp(index)] : u'\0';
}

void Utf16String::setCharAt(int32_t index, char unit)
{
    auto const wide = static_cast<unsigned char>(unit);
    // An index outside the text is ignored, and because the test precedes `Edit`, the byte form
    // stays current then.
    if (index >= 0 && index < length())
        Edit(xeb::ascii::IsAscii(wide))[Clamp(index)] = wide;
}

void Utf16String::setCharAt(int32_t index, char16_t unit)
{
    if (index >= 0 && index < length())
        Edit(false)[Clamp(index)] = unit;
}

void Utf16String::addXmlEncoding()
{
    xeb::String result;
    xeb::AddXmlEncoding_(m_text.data(), m_text.data() + m_text.size(), result);
    Edit() = result.view();
}

void Utf16String::removeXmlEncoding()
{
    xeb::String result;
    xeb::RemoveXmlEncoding_(m_text.data(), m_text.data() + m_text.size(), result);
    // Decoding can bring in units that were spelled in ASCII before, so the result is scanned
    // instead of keeping the old flag.
    Edit(xeb::ascii::AllAscii(result.view())) = result.view();
}

void Utf16String::addJsonEncoding()
{
    std::u16string result;
    result.reserve(m_text.size());
    // The result is built apart because the surrogate test looks at the neighbours in the
    // unchanged text. Escapes are ASCII, so the flag may stay.
    for (size_t index = 0; index < m_text.size(); ++index)
        AppendJsonEscaped(result, m_text, index);
    Edit() = std::move(result);
}

void Utf16String::escape(char16_t unit)
{
    std::u16string result;
    result.reserve(m_text.size());
    for (char16_t const each : m_text) {
        // The backslash is doubled too, or it could not be told from an added one: with ";" as
        // `unit`, a;b\c becomes a\;b\\c.
        if (each == unit || each == u'\\')
            result += u'\\';
        result += each;
    }
    Edit() = std::move(result);
}

} // namespace kernel
