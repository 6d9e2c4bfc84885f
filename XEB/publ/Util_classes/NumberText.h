#pragma once

#include "platform/Export.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text, in the forms of the C library but whatever the process's locale is.

namespace xeb {

/// The NUL-terminated text of one number, held inside the object.
class NumberText {
public:
    /// Room for any integer and for any double of up to 17 significant digits.
    static constexpr size_t kCapacity = 31;

    /// Takes the arguments of `std::to_chars`.
    template <class Number, class... Format>
        requires std::is_arithmetic_v<Number>
    explicit NumberText(Number value, Format... format)
    {
        char* const end = std::to_chars(m_text, m_text + kCapacity, value, format...).ptr;
        *end = '\0';
        m_length = static_cast<uint8_t>(end - m_text);
    }

    char const* c_str() const noexcept { return m_text; }
    int32_t length() const noexcept { return m_length; }
    std::string_view view() const noexcept { return {m_text, m_length}; }

private:
    char m_text[kCapacity + 1];
    uint8_t m_length;
};

/// The decimal text; a bool is 0 or 1.
template <std::integral Integer>
NumberText FormatInteger(Integer value)
{
    return NumberText(+value);
}

/// As "%.*g". A precision above 17, which adds nothing, counts as 17.
WSHARED_API NumberText FormatGeneral(double value, int32_t precision = 6);

/// The shortest text that reads back to `value`.
WSHARED_API NumberText FormatShortest(double value);

/// As "%*.*f", with a width that is not negative.
WSHARED_API std::string FormatFixed(double value, int32_t width = 0, int32_t decimals = 6);

// The readers skip white space, take an optional sign and stop at the first character that does not belong to the
// number. Without a number, `Parse...` gives 0 and `Scan...` gives nothing. A number too large for the type gives the
// nearest limit. As in C, a minus sign negates an unsigned number.

/// As `atol` with a 32-bit `long`.
WSHARED_API int32_t ParseLong(std::string_view text) noexcept;

/// As `strtoul` in base 10 with a 32-bit `long`.
WSHARED_API uint32_t ParseULong(std::string_view text) noexcept;

/// As `atoll`.
WSHARED_API int64_t ParseLLong(std::string_view text) noexcept;

/// As `strtoull` in base 10.
WSHARED_API uint64_t ParseULLong(std::string_view text) noexcept;

/// As `atof`: also reads "inf", "nan" and hexadecimal numbers, and gives infinity for a number too large.
WSHARED_API double ParseDouble(std::string_view text) noexcept;

/// As `sscanf` with "%lli": "0x" starts a hexadecimal number and "0" an octal one.
WSHARED_API std::optional<int64_t> ScanLLong(std::string_view text) noexcept;

/// As `sscanf` with "%llu".
WSHARED_API std::optional<uint64_t> ScanULLong(std::string_view text) noexcept;

/// Drops the fraction of `value`. Where C++ leaves the result undefined, this gives what an x86-64 processor does: it
/// converts to 32 bits (64 for `uint32_t` and the 64-bit types), answers the lowest number for NaN and for a value out
/// of that range, and keeps the low bits.
template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
constexpr Integer TruncateTo(double value) noexcept
{
    constexpr bool kFitsInt32 = sizeof(Integer) < sizeof(int32_t) || std::same_as<Integer, int32_t>;
    using Register = std::conditional_t<kFitsInt32, int32_t, int64_t>;
    constexpr Register kLowest = std::numeric_limits<Register>::min();
    constexpr double kLimit = -static_cast<double>(kLowest);

    if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) == sizeof(uint64_t)) {
        if (value >= kLimit && value < 2 * kLimit)
            return static_cast<Integer>(value);
    }
    bool const inRange = value > -kLimit && value < kLimit;
    return static_cast<Integer>(inRange ? static_cast<Register>(value) : kLowest);
}

} // namespace xeb
