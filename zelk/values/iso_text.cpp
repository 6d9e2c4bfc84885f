/*
 * Writes padded numbers and second fractions for ISO 8601 texts.
 */
#include "zelk/values/iso_text.h"

namespace zelk::internal {

std::string zero_padded(uint64_t number, size_t width)
{
    std::string digits = std::to_string(number);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string fraction_text(uint64_t nanoseconds)
{
    if (nanoseconds == 0)
        return {};
    // 50,000,000 is padded to "050000000" and ends as ".05"; without the padding it would read as
    // half a second.
    std::string text = '.' + zero_padded(nanoseconds, FRACTION_DIGITS);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

} // namespace zelk::internal
