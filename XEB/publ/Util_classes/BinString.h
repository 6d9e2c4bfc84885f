#pragma once

#include "XEB/publ/Core/String.h"

#include <cstdint>

/// Bytes as binary digits: eight characters a byte, the most significant bit first. When reading,
/// every character but "1" is a clear bit, and those that fill no whole byte are ignored.
/// A null source leaves `length` as it is and gives an empty or null result.
namespace xeb {

WSHARED_API String DataToBinString(void const* data, uint32_t length);

/// Writes the digits, unterminated, and turns `length` from the bytes into their number.
WSHARED_API void DataToBinString(void const* data, char16_t* target, uint32_t& length);

/// A new block for `FreeStringA`. `length` turns from the characters into the bytes.
WSHARED_API unsigned char* DataFromBinString(char const* text, uint32_t& length);
WSHARED_API unsigned char* DataFromBinString(char16_t const* text, uint32_t& length);

/// The same into `target`, which has room for `length` / 8 bytes.
WSHARED_API void DataFromBinString(char16_t const* text, unsigned char* target, uint32_t& length);

/// Frees a block that the library handed out.
WSHARED_API void FreeStringA(void* block);

} // namespace xeb
