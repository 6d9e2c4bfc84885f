#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

// Between views and the foundation's way of passing text: a pointer and a 32-bit length.

namespace xeb {

/// A negative length means: up to the NUL. A null text is empty. The view's pointer is never null.
template <class Char>
std::basic_string_view<Char> ViewOf(Char const* text, int32_t length = -1) noexcept
{
    static constexpr Char kEmpty[1] = {};
    if (!text)
        return kEmpty;
    if (length < 0)
        return text;
    return {text, static_cast<size_t>(length)};
}

/// A null `end` means: up to the NUL.
template <class Char>
std::basic_string_view<Char> ViewOf(Char const* begin, Char const* end) noexcept
{
    return begin && end && begin <= end ? std::basic_string_view<Char>(begin, end) : ViewOf(begin, end ? 0 : -1);
}

/// Copies `text` and a terminator, and returns the position of the latter. The text may lie in `buffer`. Bytes that go
/// to wider characters keep their values.
template <class From, class To>
    requires(std::is_same_v<From, To> || std::is_same_v<From, char>)
To* CopyTerminated(std::basic_string_view<From> text, To* buffer) noexcept
{
    if constexpr (std::is_same_v<From, To>) {
        buffer = std::char_traits<To>::move(buffer, text.data(), text.size()) + text.size();
    } else {
        for (unsigned char const byte : text)
            *buffer++ = byte;
    }
    *buffer = 0;
    return buffer;
}

/// The size of `text`. One that does not fit throws `std::length_error`.
template <class Text>
int32_t LengthOf(Text const& text)
{
    if (!std::in_range<int32_t>(text.size()))
        throw std::length_error("The text is too long.");
    return static_cast<int32_t>(text.size());
}

} // namespace xeb
