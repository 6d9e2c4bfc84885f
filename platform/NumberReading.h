#pragma once

#include <cstddef>
#include <cstdint>

// The C library's readers of numbers, always in the "C" locale.

namespace platform {

template <class Number>
struct NumberRead {
    Number value;
    /// How many bytes were read, with leading white space; 0 when the text begins with no number.
    size_t length;
    /// The value is then the nearest that the type has.
    bool outOfRange;
};

NumberRead<int64_t> readSigned(char const* text, int base);
/// A negative number wraps around.
NumberRead<uint64_t> readUnsigned(char const* text, int base);
NumberRead<double> readDouble(char const* text);

} // namespace platform
