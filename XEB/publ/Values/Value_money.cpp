/*
 * Does fixed-point arithmetic on a 64-bit count. The narrow integer accessors pass through
 * `put_LLong` and `get_LLong`, which scale by `kUnit`, while `Long` and `ULong` bypass the
 * scaling. Text is first read with integers only, and goes through floating point just when that
 * reader declines it, as with an exponent.
 */
#include "XEB/publ/Values/Value_money.h"

#include <algorithm>
#include <optional>

namespace xeb {
namespace {

constexpr int32_t kDecimals = 4;

/// Removes the leading digits from `text` and returns them.
std::string_view TakeDigits(std::string_view& text)
{
    // When only digits are left the search finds nothing, and `substr` then takes the whole rest.
    std::string_view const digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

/// The count of ten-thousandths in a number written with a sign, digits and a point at most; beyond the range, the
/// nearest limit. Nothing when the text has no such number or goes on with an exponent or as a hexadecimal one.
std::optional<int64_t> ReadPlainDecimal(std::string_view text)
{
    // `min` covers blank text, where the search gives `npos` and removing that many characters
    // would be undefined.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    bool const isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+'))
        text.remove_prefix(1);

    std::string_view const whole = TakeDigits(text);
    std::string_view fraction;
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    // A point alone is no number. The second test looks only at the character right after the
    // number, so "0x1F" is declined after its "0", while other trailing text is ignored.
    if ((whole.empty() && fraction.empty()) || text.find_first_of("eExX") == 0)
        return std::nullopt;

    // Missing decimals count as 0, so "1.5" becomes 15000.
    auto const decimal = [&](size_t index) { return index < fraction.size() ? fraction[index] - '0' : 0; };
    // The negative side reaches one further than the positive one, as in two's complement.
    uint64_t const limit = isNegative ? uint64_t{INT64_MAX} + 1 : uint64_t{INT64_MAX};
    // Capping the whole part at one above the largest possible keeps the multiplications below
    // from overflowing 64 unsigned bits, yet leaves an excessive number above `limit`, so that the
    // last `min` still catches it.
    uint64_t count = std::min(ParseULLong(whole), limit / Value_money::kUnit + 1);
    for (size_t index = 0; index < kDecimals; ++index)
        count = count * 10 + decimal(index);
    // The fifth decimal alone decides the rounding. For "-12.34567" the count is 123456, the 7
    // raises it to 123457, and the sign is applied last, which makes the rounding go away from
    // zero.
    count = std::min(count + (decimal(kDecimals) >= 5 ? 1 : 0), limit);
    return static_cast<int64_t>(isNegative ? -count : count);
}

} // namespace

smart_ptr<I_Value> Value_money::Clone(bool withValue) const
{
    return CompleteClone(new Value_money(*this), withValue);
}

void Value_money::put_Boolean(bool)
{
    // Only the null mark changes; the amount stays as it was.
    MarkNotNull();
}

void Value_money::put_Byte(uint8_t value)
{
    put_LLong(value);
}

uint8_t Value_money::get_Byte() const
{
    // The rounded amount is cut to its low 8 bits, so 300 gives 44.
    return static_cast<uint8_t>(get_LLong());
}

void Value_money::put_Short(int16_t value)
{
    put_LLong(value);
}

int16_t Value_money::get_Short() const
{
    return static_cast<int16_t>(get_LLong());
}

void Value_money::put_UShort(uint16_t value)
{
    put_LLong(value);
}

uint16_t Value_money::get_UShort() const
{
    return static_cast<uint16_t>(get_LLong());
}

void Value_money::put_Medium(int32_t value)
{
    put_LLong(value);
}

int32_t Value_money::get_Medium() const
{
    return static_cast<int32_t>(get_LLong());
}

void Value_money::put_Long(int32_t value)
{
    // Not scaled: 15000 means an amount of 1.5 here, but 15000 whole units in `put_Medium`.
    Store(value);
}

int32_t Value_money::get_Long() const
{
    return static_cast<int32_t>(Load());
}

void Value_money::put_ULong(uint32_t value)
{
    Store(value);
}

uint32_t Value_money::get_ULong() const
{
    return static_cast<uint32_t>(Load());
}

void Value_money::put_LLong(int64_t value)
{
    put_ULLong(static_cast<uint64_t>(value));
}

int64_t Value_money::get_LLong() const
{
    // The remainder lies between -9999 and 9999, so dividing it by 5000 gives -1, 0 or 1 as the
    // rounding step. 15000 gives 1 + 1 = 2, and -14999 gives -1 + 0 = -1. Nothing is added to the
    // count itself, which could overflow near the limits.
    return Load() / kUnit + Load() % kUnit / (kUnit / 2);
}

void Value_money::put_ULLong(uint64_t value)
{
    // Multiplying unsigned makes an excessive amount wrap instead of being undefined, and still
    // suits negative ones: -3 comes back from the cast as -30000.
    Store(static_cast<int64_t>(value * kUnit));
}

uint64_t Value_money::get_ULLong() const
{
    return static_cast<uint64_t>(get_LLong());
}

void Value_money::put_Float(float value)
{
    put_Double(value);
}

float Value_money::get_Float() const
{
    return static_cast<float>(Load()) / kUnit;
}

void Value_money::put_Double(double value)
{
    double const count = value * kUnit;
    // Half a unit is added in the direction of the sign before truncation: a count of -2.5 becomes
    // -3.0 and is stored as -3.
    Store(TruncateTo<int64_t>(count >= 0 ? count + 0.5 : count - 0.5));
}

double Value_money::get_Double() const
{
    return static_cast<double>(Load()) / kUnit;
}

ShortText Value_money::Print() const
{
    auto const count = static_cast<uint64_t>(Load());
    bool const isNegative = Load() < 0;
    // Negating as unsigned also works for `INT64_MIN`, whose magnitude does not fit a signed
    // number.
    uint64_t const magnitude = isNegative ? -count : count;

    // The sign is written on its own because the whole part may be 0: a count of -5000 prints as
    // "-0.5000".
    ShortText text(isNegative ? "-" : "");
    text.Append(FormatInteger(magnitude / kUnit).view());
    text.Append('.');
    text.AppendDigits(static_cast<uint32_t>(magnitude % kUnit), kDecimals);
    return text;
}

void Value_money::Read(std::string_view text)
{
    // This test must come first, since "TRUE" has no digits for the readers below.
    if (StartsWithTrue(text))
        Store(1);
    else if (auto const count = ReadPlainDecimal(text))
        Store(*count);
    else
        put_Double(ParseDouble(text));
}

void Value_money::Read(std::u16string_view text)
{
    Read(NarrowText(text).view());
}

template class Value_Nullable<Value_money>;

} // namespace xeb
