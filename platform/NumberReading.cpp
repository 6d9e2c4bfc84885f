#include "platform/NumberReading.h"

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
