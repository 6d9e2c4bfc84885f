#include "platform/NumberReading.h"

#include <cerrno>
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
    return readWith<double>(strtod_l, text);
}

} // namespace platform
