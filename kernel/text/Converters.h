#pragma once

#include "XEB/publ/Core/I_Converter.h"

#include <memory>
#include <string>
#include <string_view>

namespace kernel {

inline constexpr char kDefaultEncoding[] = "UTF-8";

/// True for a null or empty name and for every spelling of "UTF-8".
bool IsDefaultEncoding(char const* encoding);

/// A converter for a name that ICU knows; any other throws `xInvalidCharSetError`.
std::unique_ptr<xeb::I_Converter> MakeConverter(char const* encoding);

/// The converter for the default encoding. It has no state and is never destroyed.
xeb::I_Converter& DefaultConverter();

/// Converts a whole text, replacing what `result` held.
void Decode(xeb::I_Converter& converter, std::string_view bytes, std::u16string& result);
void Encode(xeb::I_Converter& converter, std::u16string_view text, std::string& result);

/// Converts as many whole characters as fit into `capacity`, and returns the count written.
int32_t DecodeUpTo(xeb::I_Converter& converter, std::string_view bytes, char16_t* target, int32_t capacity);
int32_t EncodeUpTo(xeb::I_Converter& converter, std::u16string_view text, char* target, int32_t capacity);

} // namespace kernel
