#include "zelk/values/unicode.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace zelk::internal {
namespace {

/// Converts with one of ICU's functions, which makes at most `growth` units of each unit that it reads.
template <class To, class From, class IcuTo, class IcuFrom>
std::optional<std::basic_string<To>> convert(IcuTo* (*function)(IcuTo*, int32_t, int32_t*, IcuFrom const*, int32_t,
                                                                UErrorCode*),
                                             std::basic_string_view<From> text, size_t growth)
{
    if (text.size() > INT32_MAX / growth)
        throw std::bad_alloc();
    std::basic_string<To> result(text.size() * growth, To());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    function(reinterpret_cast<IcuTo*>(result.data()), static_cast<int32_t>(result.size()), &length,
             reinterpret_cast<IcuFrom const*>(text.data()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    result.resize(length);
    result.shrink_to_fit();
    return result;
}

/// Tests all units together, which the compiler turns into vector code.
template <class Unit, class Text>
bool only_ascii(Text text) noexcept
{
    Unit bits = 0;
    for (auto const unit : text)
        bits |= static_cast<Unit>(unit);
    return bits < 0x80;
}

} // namespace

bool is_ascii(std::string_view text) noexcept
{
    return only_ascii<unsigned char>(text);
}

std::optional<std::u16string> utf8_to_utf16(std::string_view text)
{
    if (is_ascii(text))
        return std::u16string(text.begin(), text.end());
    return convert<char16_t>(u_strFromUTF8, text, 1);
}

std::optional<std::string> utf16_to_utf8(std::u16string_view text)
{
    if (only_ascii<char16_t>(text))
        return std::string(text.begin(), text.end());
    return convert<char>(u_strToUTF8, text, 3);
}

std::optional<std::u16string> utf32_to_utf16(std::u32string_view text)
{
    return convert<char16_t>(u_strFromUTF32, text, 2);
}

std::optional<std::u32string> utf16_to_utf32(std::u16string_view text)
{
    return convert<char32_t>(u_strToUTF32, text, 1);
}

} // namespace zelk::internal
