#pragma once

#include <algorithm>
#include <cstddef>

namespace xeb {

/// As counters, texts and binary values are one letter repeated: "aaa", "bbb" and so on to "zzz", then "aaa" again.
inline constexpr char kFirstCounterLetter = 'a';
inline constexpr char kLastCounterLetter = 'z';

/// Fills `text` with the letter that follows its first one.
template <class Char>
void AdvanceCounterLetters(Char* text, size_t length)
{
    if (length > 0)
        std::fill_n(text, length, static_cast<Char>(*text < kLastCounterLetter ? *text + 1 : kFirstCounterLetter));
}

} // namespace xeb
