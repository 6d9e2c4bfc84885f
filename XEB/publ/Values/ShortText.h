#pragma once

#include "XEB/publ/Core/TextView.h"

#include <cstdint>
#include <string_view>

namespace xeb {

/// The single-byte text of one number, date or time, held inside the object. What does not fit is dropped.
class ShortText {
public:
    static constexpr int32_t kCapacity = 40;

    ShortText() = default;
    explicit ShortText(std::string_view text) { Append(text); }

    std::string_view view() const { return {m_chars, m_length}; }

    void Append(char character)
    {
        if (m_length < kCapacity)
            m_chars[m_length++] = character;
    }

    void Append(std::string_view text)
    {
        for (char const character : text)
            Append(character);
    }

    /// Appends the last `count` decimal digits of `number`, with leading zeros.
    void AppendDigits(uint32_t number, int32_t count)
    {
        if (count > 1)
            AppendDigits(number / 10, count - 1);
        Append(static_cast<char>('0' + number % 10));
    }

    /// Writes at most `maxChars` characters and a terminator, and returns the terminator's address.
    template <class Char>
    Char* CopyTo(Char* buffer, int32_t maxChars = kCapacity) const
    {
        return CopyTerminated(view().substr(0, static_cast<size_t>(maxChars)), buffer);
    }

private:
    char m_chars[kCapacity];
    uint8_t m_length = 0;
};

} // namespace xeb
