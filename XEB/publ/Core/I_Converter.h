#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// What a conversion reports. A negative status is a warning; any other positive one is an error.
namespace ConversionStatus {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kBufferTooSmall = 15;
} // namespace ConversionStatus

/// Converts between UTF-16 and one encoding. It is not counted: its owner deletes it. Threads may share it.
///
/// A conversion takes a source `length` (-1: up to the NUL) and a `status` that starts as `kOk`. It returns the length
/// of the whole result, which it terminates when there is room. When the result does not fit into `capacity`, the
/// status is `kBufferTooSmall`. What the target encoding cannot express is replaced by a substitute.
class WSHARED_API I_Converter {
public:
    virtual ~I_Converter() = default;

    /// The most bytes that one UTF-16 unit takes in this encoding.
    virtual uint8_t get_MaxCharSize() const = 0;

    virtual int32_t FromUTF16(char* target, int32_t capacity, char16_t const* source, int32_t length,
                              int32_t& status) = 0;
    virtual int32_t ToUTF16(char16_t* target, int32_t capacity, char const* source, int32_t length,
                            int32_t& status) = 0;
};

/// A new converter, which the caller owns, for the default encoding (UTF-8).
WSHARED_API I_Converter* CreateConverter();

/// A new converter, which the caller owns. An unknown name throws `xInvalidCharSetError`.
WSHARED_API I_Converter* CreateConverter(char const* encoding);

/// The process's UTF-8 converter, made on first use and never destroyed.
WSHARED_API I_Converter* GetConverter_UTF8();

} // namespace xeb
