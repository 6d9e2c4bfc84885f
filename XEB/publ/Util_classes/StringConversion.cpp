/*
 * Converts text between UTF-16 and the encoding of a converter, keeping the result inside the
 * object that did the work. The constructors hand the converter or encoding name to the base and
 * pass their text to the pointer-and-length `Convert`, which the range forms reach through
 * `RangeLength`. That function guesses a capacity, lets the converter fill the buffer from
 * `Reserve`, and repeats with more room until result and terminator fit. `SetLength` then closes
 * the result. Any failure empties the object before the exception leaves.
 */
#include "XEB/publ/Util_classes/StringConversion.h"

#include "XEB/publ/Core/Exceptions.h"

#include <algorithm>

namespace xeb {
namespace {

/// A place that error texts name.
struct FailurePoint {
    char const* function;
    uint32_t line;
};

constexpr FailurePoint kFromUTF16Failed = {"xeb::StFromUTF16::ConvertUsingInternalBuffer", 261};
constexpr FailurePoint kFromUTF16TooLong = {"xeb::StFromUTF16::AllocateInternalBufferFor", 282};
constexpr FailurePoint kToUTF16Failed = {"xeb::StToUTF16::ConvertUsingInternalBuffer", 463};

[[noreturn]] void Fail(FailurePoint point)
{
    ThrowInternalError(ErrorCode::kInternal, "XEB/publ/Util_classes/XEB_StringConversion", point.function, point.line);
}

/// The capacity for `length` elements and a terminator.
int32_t RoomFor(int64_t length, FailurePoint tooLong)
{
    // The greatest length that passes is INT32_MAX - 1, so that adding the terminator cannot
    // overflow `int32_t`. The parameter is 64 bits wide so that callers can pass a product that
    // has outgrown 32 bits.
    if (length < 0 || length >= INT32_MAX)
        Fail(tooLong);
    return static_cast<int32_t>(length + 1);
}

/// The length of the text from `begin` to `end`, where a null `end` means: up to the NUL. An `end` before `begin`
/// fails at `point`.
template <class Char>
int32_t RangeLength(Char const* begin, Char const* end, FailurePoint point)
{
    // The pointers are compared only when both are set, since a null `end` is a request to search
    // for the NUL and not a reversed range.
    if (begin && end && end < begin)
        Fail(point);
    return LengthOf(ViewOf(begin, end));
}

} // namespace

StFromUTF16::StFromUTF16(String const& text, I_Converter* converter) : ConverterBase(converter)
{
    Convert(text);
}

StFromUTF16::StFromUTF16(char16_t const* begin, char16_t const* end, I_Converter* converter) : ConverterBase(converter)
{
    Convert(begin, end);
}

StFromUTF16::StFromUTF16(char16_t const* text, int32_t length, I_Converter* converter) : ConverterBase(converter)
{
    Convert(text, length);
}

StFromUTF16::StFromUTF16(String const& text, char const* encoding) : ConverterBase(encoding)
{
    Convert(text);
}

StFromUTF16::StFromUTF16(char16_t const* begin, char16_t const* end, char const* encoding) : ConverterBase(encoding)
{
    Convert(begin, end);
}

StFromUTF16::StFromUTF16(char16_t const* text, int32_t length, char const* encoding) : ConverterBase(encoding)
{
    Convert(text, length);
}

void StFromUTF16::Convert(char16_t const* begin, char16_t const* end)
{
    // `RangeLength` can throw before the other overload's handler is active, so the old result is
    // dropped here first.
    Clear();
    Convert(begin, RangeLength(begin, end, kFromUTF16TooLong));
}

// The source must not lie in this object's own result, because `Reserve` drops that before the
// converter reads the source.
void StFromUTF16::Convert(char16_t const* text, int32_t length)
try {
    if (!text)
        return Clear();
    if (length < -1)
        Fail(kFromUTF16TooLong);

    // From here on the length is explicit: -1 has become the count of units before the NUL.
    length = LengthOf(ViewOf(text, length));
    for (int64_t expected = length;;) {
        int32_t const capacity = RoomFor(expected, kFromUTF16TooLong);
        int32_t status = ConversionStatus::kOk;
        int32_t const needed = get_Converter()->FromUTF16(Reserve(capacity), capacity, text, length, status);

        // Room is tested before status, so an error reported along with a too large `needed` shows
        // up only on the retry. `needed == capacity` is too much as well, since `SetLength` writes
        // the terminator at index `needed`.
        if (needed >= capacity)
            expected = needed;
        else if (status == ConversionStatus::kBufferTooSmall)
            expected = int64_t{get_MaxCharSize()} * capacity;
        else if (status > ConversionStatus::kOk)
            Fail(kFromUTF16Failed);
        else
            return SetLength(needed);
    }
} catch (...) {
    Clear();
    throw;
}

// The range is measured before the base is built, so a reversed one throws without a converter
// being set up.
StToUTF16::StToUTF16(char const* begin, char const* end, I_Converter* converter)
    : StToUTF16(begin, RangeLength(begin, end, kToUTF16Failed), converter)
{}

StToUTF16::StToUTF16(char const* text, int32_t length, I_Converter* converter) : ConverterBase(converter)
{
    Convert(text, length);
}

StToUTF16::StToUTF16(char const* begin, char const* end, char const* encoding)
    : StToUTF16(begin, RangeLength(begin, end, kToUTF16Failed), encoding)
{}

StToUTF16::StToUTF16(char const* text, int32_t length, char const* encoding) : ConverterBase(encoding)
{
    Convert(text, length);
}

void StToUTF16::Convert(char const* text, int32_t length)
try {
    if (!text)
        return Clear();
    if (length < -1)
        Fail(kToUTF16Failed);

    length = LengthOf(ViewOf(text, length));
    for (int32_t expected = length;;) {
        int32_t const capacity = RoomFor(expected, kToUTF16Failed);
        int32_t status = ConversionStatus::kOk;
        int32_t const needed = get_Converter()->ToUTF16(Reserve(capacity), capacity, text, length, status);

        // Unlike in the other direction, a real failure ends the loop before the size is looked
        // at. Statuses below `kOk` count as success.
        if (status > ConversionStatus::kOk && status != ConversionStatus::kBufferTooSmall)
            Fail(kToUTF16Failed);
        if (status != ConversionStatus::kBufferTooSmall && needed < capacity)
            return SetLength(needed);
        // Taking at least the old capacity makes each round larger by one or more, so the loop
        // ends: capacity 11 and `needed` 5 give 12 next, `needed` 20 gives 21.
        expected = std::max(needed, capacity);
    }
} catch (...) {
    Clear();
    throw;
}

} // namespace xeb
