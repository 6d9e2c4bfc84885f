/*
 * Declares the factory through which the foundation obtains its strings, with overloads for fills,
 * bytes and UTF-16 text that each hand a new object to the caller.
 */
#pragma once

#include "XEB/publ/Core/I_StringFactory.h"

namespace kernel {

/// Makes a `Utf16String` for every kind of string.
class StringFactory final : public xeb::I_StringFactory {
public:
    // `capacity` is no limit: a larger `count` still gives `count` units.
    xeb::I_String* CreateString(int32_t capacity, char fill, int32_t count) const override;
    xeb::I_String* CreateString(int32_t capacity, char16_t fill, int32_t count) const override;
    // A null `converter` selects the default encoding.
    xeb::I_String* CreateString(char const* text, int32_t length, xeb::I_Converter* converter,
                                xeb::EStringImpType kind) const override;
    xeb::I_String* CreateString(char const* text, int32_t length, char const* encoding,
                                xeb::EStringImpType kind) const override;
    xeb::I_String* CreateString(char16_t const* text, int32_t length) const override;
    xeb::I_String* CreateString(char16_t const* begin, char16_t const* end) const override;
    xeb::I_String* CreateString(char16_t const* text) const override;
};

} // namespace kernel
