/*
 * Reads and writes numbers with std::from_chars and std::to_chars, which ignore the locale, and
 * adds what the C functions do beyond them, such as skipping white space, taking a plus sign and
 * clamping. The readers first pass through SplitSign; the integer ones then share ReadInteger, and
 * the Parse forms turn a missing number into 0. No state is kept between calls.
 */
#include "XEB/publ/Util_classes/NumberText.h"

#include "XEB/publ/Util_classes/Ascii.h"

#include <algorithm>

namespace xeb {
namespace {

constexpr int kOctal = 8;
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

/// What follows the white space and the sign at the start of a text.
struct Unsigned {
    std::string_view text;
    bool negative = false;
};

// Takes one sign at most. In "+-5" the minus stays in the text, and the readers then find no
// number.
Unsigned SplitSign(std::string_view text)
{
    while (!text.empty() && ascii::IsSpace(text.front()))
        text.remove_prefix(1);

    bool const negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return {text, negative};
}

/// Takes a leading "0x" off `text`, provided that a hexadecimal digit follows it, or a point and such a digit.
bool SkipHexPrefix(std::string_view& text)
{
    if (!text.starts_with("0x") && !text.starts_with("0X"))
        return false;
    std::string_view const number = text.substr(2);
    size_t const firstDigit = number.starts_with('.') ? 1 : 0;
    if (firstDigit == number.size() || !ascii::HexValue(number[firstDigit]))
        return false;
    text = number;
    return true;
}

template <class Integer>
std::optional<Integer> ReadInteger(Unsigned number, int base = kDecimal)
{
    using Limits = std::numeric_limits<Integer>;
    // The digits are read as unsigned, so from_chars rejects a second sign and the magnitude of
    // the lowest number fits: for int32_t, 2147483648 exceeds the maximum and, with a minus, gives
    // the minimum, which is exact.
    std::make_unsigned_t<Integer> magnitude = 0;
    auto const error = std::from_chars(number.text.data(), number.text.data() + number.text.size(), magnitude, base).ec;
    if (error == std::errc::invalid_argument)
        return std::nullopt;

    if (error == std::errc::result_out_of_range || magnitude > static_cast<decltype(magnitude)>(Limits::max()))
        return number.negative && Limits::is_signed ? Limits::min() : Limits::max();
    // Unsigned wrap-around does the negation: 5 becomes 4294967291, which is -5 as int32_t and
    // stays as it is for uint32_t.
    return static_cast<Integer>(number.negative ? 0 - magnitude : magnitude);
}

/// Tells whether a number that no double can hold is too large rather than too small.
bool IsTooLarge(std::string_view number, bool hexadecimal)
{
    constexpr int64_t kBitsPerHexDigit = 4;
    size_t const mark = number.find_first_of(hexadecimal ? "pP" : "eE");
    int64_t const exponent = mark == number.npos ? 0 : ParseLong(number.substr(mark + 1));

    std::string_view const digits = number.substr(0, mark);
    auto const point = static_cast<int64_t>(std::min(digits.find('.'), digits.size()));
    // Measures how far the first significant digit lies from the point, to be added to the
    // exponent: 1e400 gives 400 + 1, too large; 0.001e-400 gives -400 - 3, too small. A
    // hexadecimal digit counts as 4, since the exponent there is a power of two.
    int64_t const scale = point - static_cast<int64_t>(digits.find_first_not_of("0."));
    return exponent + scale * (hexadecimal ? kBitsPerHexDigit : 1) > 0;
}

} // namespace

NumberText FormatGeneral(double value, int32_t precision)
{
    return NumberText(value, std::chars_format::general,
                      std::min(precision, std::numeric_limits<double>::max_digits10));
}

NumberText FormatShortest(double value)
{
    return NumberText(value);
}

std::string FormatFixed(double value, int32_t width, int32_t decimals)
{
    // The digits before the point, the sign, the point, and the decimals that a negative count stands for.
    constexpr size_t kLongestWithoutDecimals = std::numeric_limits<double>::max_exponent10 + 1 + 2 + 6;
    auto const format = [&](char* buffer, size_t size) {
        return std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals);
    };

    std::string text;
    char usual[64];
    // A value such as 1e100, with its 101 digits, does not fit here and is formatted again in a
    // string sized for the longest double.
    if (auto const [end, error] = format(usual, sizeof usual); error == std::errc{}) {
        text.assign(usual, end);
    } else {
        text.resize(kLongestWithoutDecimals + static_cast<size_t>(std::max(decimals, 0)));
        text.resize(static_cast<size_t>(format(text.data(), text.size()).ptr - text.data()));
    }

    if (std::ssize(text) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

int32_t ParseLong(std::string_view text) noexcept
{
    return ReadInteger<int32_t>(SplitSign(text)).value_or(0);
}

uint32_t ParseULong(std::string_view text) noexcept
{
    return ReadInteger<uint32_t>(SplitSign(text)).value_or(0);
}

int64_t ParseLLong(std::string_view text) noexcept
{
    return ReadInteger<int64_t>(SplitSign(text)).value_or(0);
}

uint64_t ParseULLong(std::string_view text) noexcept
{
    return ScanULLong(text).value_or(0);
}

double ParseDouble(std::string_view text) noexcept
{
    auto [number, negative] = SplitSign(text);
    // from_chars would accept this second minus, so "--5" must be turned away here.
    if (number.starts_with('-'))
        return 0;

    bool const hexadecimal = SkipHexPrefix(number);
    // The standard library would take "p+-" for the start of an exponent.
    if (hexadecimal)
        number = number.substr(0, number.find("+-"));
    auto const format = hexadecimal ? std::chars_format::hex : std::chars_format::general;
    double value = 0;
    auto const [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, format);
    if (error == std::errc::invalid_argument)
        return 0;
    // from_chars reports the same error at both ends of the range and leaves value untouched, so
    // the text decides between infinity and 0.
    if (error == std::errc::result_out_of_range)
        value = IsTooLarge({number.data(), end}, hexadecimal) ? std::numeric_limits<double>::infinity() : 0;
    return negative ? -value : value;
}

std::optional<int64_t> ScanLLong(std::string_view text) noexcept
{
    Unsigned number = SplitSign(text);
    // A prefix followed by a point, as in "0x.8", passes SkipHexPrefix but holds no integer, so
    // the result is 0 rather than nothing.
    if (SkipHexPrefix(number.text))
        return ReadInteger<int64_t>(number, kHexadecimal).value_or(0);
    // "017" gives 15, while "08" stops at the 8 and gives 0.
    return ReadInteger<int64_t>(number, number.text.starts_with('0') ? kOctal : kDecimal);
}

std::optional<uint64_t> ScanULLong(std::string_view text) noexcept
{
    return ReadInteger<uint64_t>(SplitSign(text));
}

} // namespace xeb
