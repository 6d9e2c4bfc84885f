/*
 * Moves text between String and its UTF-8, UTF-16, UTF-32 and wide forms. Raw pointers first
 * become views and byte arrays become units without their terminator; the try functions then pass
 * through a validity check that yields an Error, while the from functions build the string without
 * one of their own. The raw data functions wrap the caller's memory instead, and the to functions
 * turn the stored text back into bytes.
 */
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"
#include "zelk/values/unicode.h"

// The members of String that read and write encoded text.

namespace zelk {

using namespace internal;

namespace {

constexpr char const* INVALID_UTF8 = "Invalid UTF-8 data.";
constexpr char const* INVALID_UTF16 = "Invalid UTF-16 data.";
constexpr char const* INVALID_UTF32 = "Invalid UTF-32 data.";

// A null pointer or a length of zero or less gives an empty view instead of undefined behaviour.
// Even then its data pointer is not null and points at a zero unit.
template <class Unit>
std::basic_string_view<Unit> view_of(Unit const* text, int64_t length)
{
    // Static, because the view outlives this call and may end up inside a string object made by
    // fromRawDataUnsafe.
    static constexpr Unit NO_TEXT{};
    return text && length > 0 ? std::basic_string_view<Unit>(text, length) : &NO_TEXT;
}

// The length comes from scanning for the terminating zero, so the text must have one unless the
// pointer is null.
template <class Unit>
std::basic_string_view<Unit> view_of(Unit const* text)
{
    return text ? text : view_of(text, 0);
}

// Drops one trailing zero at most: "ab\0\0" becomes "ab\0", and zeros inside the text stay. It
// works on strings and views alike.
template <class Text>
Text without_terminator(Text text)
{
    if (!text.empty() && text.back() == 0)
        return text.substr(0, text.size() - 1);
    return text;
}

template <class Unit>
std::basic_string<Unit> units_of(ByteArray const& data)
{
    return without_terminator(units_from_bytes<Unit>(data.view()));
}

// The units are exposed in the machine's own byte order with no mark or terminator added; 3 units
// of char16_t give 6 bytes.
template <class Unit>
ByteArray bytes_of(std::basic_string_view<Unit> units)
{
    return {reinterpret_cast<unsigned char const*>(units.data()), static_cast<int64_t>(units.size() * sizeof(Unit))};
}

Result<String> validated(std::string_view text)
{
    if (!is_valid_utf8(text))
        return Error(INVALID_UTF8);
    return result_text(text);
}

Result<String> validated(std::u16string_view text)
{
    if (!is_valid_utf16(text))
        return Error(INVALID_UTF16);
    return result_text(text);
}

// The conversion doubles as the check: an empty result means the input was not valid UTF-32.
Result<String> validated(std::u32string_view text)
{
    if (auto const units = utf32_to_utf16(text))
        return result_text(*units);
    return Error(INVALID_UTF32);
}

// A successful conversion is not taken as proof of validity; the resulting units still pass the
// UTF-16 check.
Result<String> validated(std::wstring_view text)
{
    if (auto const units = wide_to_utf16(text))
        return validated(*units);
    return Error(INVALID_UTF16);
}

} // namespace

// A single closing zero in the data is dropped, whereas the std::string overload keeps its text
// whole.
String String::fromUtf8(ByteArray const& data)
{
    return result_text(without_terminator(data.view()));
}

String String::fromUtf8(std::string const& text)
{
    return result_text(text);
}

String String::fromUtf16(ByteArray const& data)
{
    return result_text(units_of<char16_t>(data));
}

String String::fromUtf16(std::u16string const& text)
{
    return String(text);
}

String String::fromUtf32(ByteArray const& data)
{
    return units_of<char32_t>(data);
}

Result<String> String::tryFromUtf8(ByteArray const& data)
{
    return validated(without_terminator(data.view()));
}

Result<String> String::tryFromUtf8(std::string const& text)
{
    if (!is_valid_utf8(text))
        return Error(INVALID_UTF8);
    return String(text);
}

Result<String> String::tryFromUtf8(char const* text)
{
    return validated(view_of(text));
}

Result<String> String::tryFromUtf8(char const* text, int64_t length)
{
    return validated(view_of(text, length));
}

Result<String> String::tryFromUtf16(ByteArray const& data)
{
    // Tested on the raw size, before units are formed: 5 bytes leave a remainder of 1 and are
    // refused, so no partial unit is lost unnoticed.
    if (data.size() % sizeof(char16_t) != 0)
        return Error(INVALID_UTF16);
    return validated(units_of<char16_t>(data));
}

Result<String> String::tryFromUtf16(std::u16string const& text)
{
    return validated(text);
}

Result<String> String::tryFromUtf16(char16_t const* text)
{
    return validated(view_of(text));
}

Result<String> String::tryFromUtf16(char16_t const* text, int64_t length)
{
    return validated(view_of(text, length));
}

Result<String> String::tryFromUtf32(ByteArray const& data)
{
    // Sizes must be multiples of 4; 6 bytes leave a remainder of 2 and are refused.
    if (data.size() % sizeof(char32_t) != 0)
        return Error(INVALID_UTF32);
    return validated(units_of<char32_t>(data));
}

Result<String> String::tryFromUtf32(std::u32string const& text)
{
    return validated(text);
}

Result<String> String::tryFromUtf32(char32_t const* text)
{
    return validated(view_of(text));
}

Result<String> String::tryFromUtf32(char32_t const* text, int64_t length)
{
    return validated(view_of(text, length));
}

Result<String> String::tryFromWideString(wchar_t const* text)
{
    return validated(view_of(text));
}

Result<String> String::tryFromWideString(wchar_t const* text, int64_t length)
{
    return validated(view_of(text, length));
}

String String::fromRawDataUnsafe(char const* text)
{
    return adopt<String>(object_value_string::create_literal(view_of(text)));
}

// The string is a view of the caller's memory, which must stay valid and unchanged for as long as
// the string or a copy of its handle is in use.
String String::fromRawDataUnsafe(char const* text, int64_t length)
{
    return adopt<String>(object_value_string::create_view(view_of(text, length), false));
}

String String::fromRawDataUnsafe(char16_t const* text)
{
    return adopt<String>(object_value_string::create_literal(view_of(text)));
}

// A length too large for int64_t turns negative in the cast, and view_of then gives an empty view.
String String::fromRawDataUnsafe(char16_t const* text, uint64_t length)
{
    return adopt<String>(object_value_string::create_view(view_of(text, static_cast<int64_t>(length)), false));
}

ByteArray String::toUtf8() const
{
    return unchecked_cast<ByteArray>(string_object_of(*this).u8_as_bytearray());
}

ByteArray String::toUtf16() const
{
    return bytes_of(string_object_of(*this).utf16());
}

// The template argument is spelled out because a std::u32string does not let the compiler deduce
// the view's unit type.
ByteArray String::toUtf32() const
{
    return bytes_of<char32_t>(toStdU32String());
}

} // namespace zelk
