#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

class I_Converter;
class I_String;

/// The kinds of string implementation that a factory may offer.
enum class EStringImpType : int32_t { kDefault };

/// Makes the implementations of `String`; the caller owns each result. A length of -1 means: up to the NUL. A null
/// text gives the empty string.
class WSHARED_API I_StringFactory {
public:
    virtual ~I_StringFactory() = default;

    /// `count` copies of `fill`, with room for `capacity` units.
    virtual I_String* CreateString(int32_t capacity, char fill, int32_t count) const = 0;
    virtual I_String* CreateString(int32_t capacity, char16_t fill, int32_t count) const = 0;

    /// A null converter or encoding means UTF-8.
    virtual I_String* CreateString(char const* text, int32_t length, I_Converter* converter,
                                   EStringImpType kind) const = 0;
    virtual I_String* CreateString(char const* text, int32_t length, char const* encoding,
                                   EStringImpType kind) const = 0;

    virtual I_String* CreateString(char16_t const* text, int32_t length) const = 0;

    /// A null `end` means: up to the NUL.
    virtual I_String* CreateString(char16_t const* begin, char16_t const* end) const = 0;
    virtual I_String* CreateString(char16_t const* text) const = 0;
};

} // namespace xeb
