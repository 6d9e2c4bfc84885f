/*
 * Turns text into integers and floats and back. The reading members pass the bytes of c_str() to
 * the platform readers, which report a value, the length they took and, for integers, whether the
 * range was left; the helpers turn that report into a value, a value with its tail, or an Error.
 * The writing members take small decimal numbers from a shared table and build a new text for
 * other finite values.
 */
#include "platform/NumberReading.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/Float.h"
#include "zelk/values/String.h"
#include "zelk/values/float_text.h"
#include "zelk/values/number_bases.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

// The members of String that read and write numbers. None depends on the locale of the process.

namespace zelk {

using namespace internal;

namespace {

constexpr int64_t SHARED_NUMBER_COUNT = 128;

bool has_hex_prefix(std::string_view text)
{
    // At least one character must follow the prefix, so a bare "0x" is read as decimal.
    return text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X"));
}

platform::NumberRead<int64_t> read_negative(char const* text)
{
    // The prefix is looked for behind the sign, so "-0x1F" is read in base 16; `text` must point
    // at the '-'.
    return platform::readSigned(text, has_hex_prefix(text + 1) ? HEXADECIMAL_BASE : DECIMAL_BASE);
}

Error unable_to_convert(String const& text)
{
    return Error(String("Unable to convert: '{}'.").arg(text));
}

/// `reader` is the name under which a failure is reported.
template <class Number>
Result<Integer> integer_or_error(platform::NumberRead<Number> read, char const* reader)
{
    if (read.length == 0)
        return Error(String("invalid {} argument").arg(reader));
    if (read.outOfRange)
        return Error(String("{} argument out of range").arg(reader));
    return read.value;
}

/// The rest of `text` after the `length` bytes that a reader took, zero characters and all.
String tail_of(String const& text, size_t length)
{
    return result_text(std::string_view(text).substr(length));
}

template <class Number>
Result<Tuple<Integer, String>> integer_and_tail(platform::NumberRead<Number> read, String const& text)
{
    if (read.length == 0 || read.outOfRange)
        return unable_to_convert(text);
    return Tuple<Integer, String>(read.value, tail_of(text, read.length));
}

Any write_integer(int64_t value, int base)
{
    // Base 2 needs the most room: the lowest int64_t takes 64 digits and a sign, 65 characters in
    // all, so to_chars cannot run out of space.
    std::array<char, std::numeric_limits<uint64_t>::digits + 1> digits;
    char* const end = std::to_chars(digits.begin(), digits.end(), value, base).ptr;
    auto text = object_value_string::create_blank<char16_t>(end - digits.begin());
    std::copy(digits.begin(), end, text.units);
    return std::move(text.object);
}

object_value* shared_number(int64_t value)
{
    // Filled once, on the first call. The texts are detached and made immortal because the table
    // keeps bare pointers to them for the rest of the process.
    static auto const numbers = [] {
        std::array<object_value*, SHARED_NUMBER_COUNT> texts;
        for (int64_t number = 0; number < SHARED_NUMBER_COUNT; ++number) {
            texts[number] = detach(write_integer(number, DECIMAL_BASE));
            texts[number]->make_immortal();
        }
        return texts;
    }();
    // There is no check here: the caller must keep `value` within 0 to 127.
    return numbers[value];
}

} // namespace

Result<Integer> String::toInteger() const
{
    char const* text = c_str();
    if (*text == '-')
        return integer_or_error(read_negative(text), "stoll");
    // The reader starts behind the prefix: "0x1F" is read from "1F" and gives 31.
    if (has_hex_prefix(text))
        return integer_or_error(platform::readUnsigned(text + 2, HEXADECIMAL_BASE), "stoull");
    return integer_or_error(platform::readUnsigned(text, DECIMAL_BASE), "stoull");
}

Result<Tuple<Integer, String>> String::toIntegerAndTail() const
{
    char const* text = c_str();
    if (*text == '-')
        return integer_and_tail(read_negative(text), *this);
    // The prefix is left in place here, because the length must count from the start of the text
    // for the tail to be cut correctly.
    return integer_and_tail(platform::readUnsigned(text, has_hex_prefix(text) ? HEXADECIMAL_BASE : DECIMAL_BASE),
                            *this);
}

Result<Float> String::toFloat() const
{
    auto const read = platform::readDouble(c_str());
    // Only a read that took nothing fails. What follows the number is ignored, so "1.5abc" gives
    // 1.5.
    if (read.length == 0)
        return unable_to_convert(*this);
    return read.value;
}

Result<Tuple<Float, String>> String::toFloatAndTail() const
{
    auto const read = platform::readDouble(c_str());
    if (read.length == 0)
        return unable_to_convert(*this);
    return Tuple<Float, String>(read.value, tail_of(*this, read.length));
}

String String::fromInteger(int64_t value, int base)
{
    if (base == DECIMAL_BASE && is_index_in_range(value, SHARED_NUMBER_COUNT))
        return share<String>(shared_number(value));
    // The base is checked before writing, since to_chars requires one from 2 to 36; a refused base
    // gives String().
    return is_number_base(base) ? unchecked_cast<String>(write_integer(value, base)) : String();
}

String String::fromFloat(double value)
{
    // NaN and the infinities are settled first, so float_text sees finite values only. The sign of
    // a NaN is not shown.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    float_text_buffer buffer;
    std::string_view const text = float_text(value, buffer);
    return result_text(text);
}

} // namespace zelk
