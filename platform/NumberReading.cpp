#include "platform/NumberReading.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>

namespace platform {
namespace {

locale_t classicLocale()
{
    static locale_t const locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

template <class Number, class Reader, class... Base>
NumberRead<Number> readWith(Reader reader, char const* text, Base... base)
{
    locale_t const locale = classicLocale();
    char* end = nullptr;
    errno = 0;
    Number const value = reader(text, &end, base..., locale);
    return {value, static_cast<size_t>(end - text), errno == ERANGE};
}

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> EXACT_POWERS_OF_TEN = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr size_t MOST_SHORT_DIGITS = 19;
constexpr uint64_t MOST_EXACT_INTEGER = uint64_t{1} << 53;

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/// Reads a decimal number of at most 19 digits and no exponent whose digits, taken as an integer, and whose power of
/// ten are both exact doubles: then one division rounds the value correctly. False for any other text; for a decimal
/// without an exponent that is too long for that, `plainEnd` is then where it ends.
bool readShortDecimal(char const* text, NumberRead<double>& read, char const*& plainEnd) noexcept
{
    char const* at = text + (*text == '-' ? 1 : 0);
    if (!isDigit(*at))
        return false;
    // The digits are counted by where they end, so that each costs its test and its step alone.
    auto const readDigits = [](char const*& from, uint64_t& digits) noexcept {
        char const* const first = from;
        for (unsigned digit = 0; (digit = static_cast<unsigned char>(*from) - unsigned{'0'}) <= 9; ++from)
            digits = digits * 10 + digit;
        return static_cast<size_t>(from - first);
    };
    uint64_t digits = 0;
    size_t count = readDigits(at, digits);
    size_t fraction = 0;
    if (*at == '.') {
        ++at;
        fraction = readDigits(at, digits);
        count += fraction;
    }
    bool const plain = *at != 'e' && *at != 'E' && *at != 'x' && *at != 'X';
    // Past 19 digits the integer may have wrapped around; the test of the count comes first.
    if (!plain)
        return false;
    if (count > MOST_SHORT_DIGITS || digits > MOST_EXACT_INTEGER || fraction >= EXACT_POWERS_OF_TEN.size()) {
        plainEnd = at;
        return false;
    }
    // An integer, as most numbers of a document are, takes no division.
    double const whole = static_cast<double>(digits);
    double const value = fraction == 0 ? whole : whole / EXACT_POWERS_OF_TEN[fraction];
    read = {*text == '-' ? -value : value, static_cast<size_t>(at - text), false};
    return true;
}

} // namespace

NumberRead<int64_t> readSigned(char const* text, int base)
{
    return readWith<int64_t>(strtoll_l, text, base);
}

NumberRead<uint64_t> readUnsigned(char const* text, int base)
{
    return readWith<uint64_t>(strtoull_l, text, base);
}

NumberRead<double> readDouble(char const* text)
{
    // A plain decimal number is read without the C library, which gives the same correctly rounded value. What only
    // the C library reads (white space, a plus sign, a hexadecimal number, the words), and a value out of range, whose
    // result and flag it sets, are left to it.
    NumberRead<double> read{};
    char const* plainEnd = nullptr;
    if (readShortDecimal(text, read, plainEnd))
        return read;
    if (plainEnd) {
        // A longer decimal without an exponent, such as the 17 digits of a double written in full, ends where the
        // short reading stopped; only one too great for a double is left to the C library.
        double value = 0;
        auto const [stop, fault] = std::from_chars(text, plainEnd, value);
        if (fault == std::errc() && stop == plainEnd)
            return {value, static_cast<size_t>(stop - text), false};
    }
    char const* const digits = text + (*text == '-' ? 1 : 0);
    if (*digits >= '0' && *digits <= '9') {
        char const* end = digits;
        while ((*end >= '0' && *end <= '9') || *end == '.' || *end == 'e' || *end == 'E' || *end == '+' || *end == '-')
            ++end;
        double value = 0;
        auto const [stop, fault] = std::from_chars(text, end, value);
        bool const hexadecimal = stop == digits + 1 && *digits == '0' && (*stop == 'x' || *stop == 'X');
        if (fault == std::errc() && !hexadecimal)
            return {value, static_cast<size_t>(stop - text), false};
    }
    return readWith<double>(strtod_l, text);
}

} // namespace platform
