// Numbers from text, with the C library as the judge.

#include "XEB/publ/Util_classes/NumberConversion.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "tests/fuzz/XEB/support/Input.h"

#include <cmath>
#include <cstdlib>

using namespace xeb;

void fuzz::run(std::string_view input)
{
    constexpr int kDecimal = 10;
    std::string const text(input);
    // The C library also settles the odd cases: a text without digits gives 0, and one that is too
    // large gives the largest value of the type.
    require(ParseLLong(input) == std::strtoll(text.c_str(), nullptr, kDecimal));
    require(ParseULLong(input) == std::strtoull(text.c_str(), nullptr, kDecimal));
    // Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8, where the decimal readers above
    // give 0 and 10.
    require(va_atoll(text.c_str()) == std::strtoll(text.c_str(), nullptr, 0));

    double const number = ParseDouble(input);
    double const expected = std::strtod(text.c_str(), nullptr);
    // NaN is unequal even to itself, so it needs a case of its own here and in the round trip
    // below.
    require(number == expected || (std::isnan(number) && std::isnan(expected)));
    require(std::isnan(number) || ParseDouble(FormatShortest(number).view()) == number);

    std::u16string const wide = widened(input);
    u_utof(wide.c_str());
    u_utol(wide.c_str());
    u_utoll(wide.c_str());
    u_ustoul(wide.c_str());
    u_ustoull(wide.c_str());
}
