#pragma once

#include "XEB/publ/Core/ByteReader.h"
#include "platform/Export.h"

#include <cstdint>

/// Unsigned numbers in 1 to 9 bytes, most significant part first. Each of the first eight bytes
/// carries 7 bits and has its top bit set when another byte follows; a ninth carries 8 bits.
namespace xeb {

inline constexpr int kMaxVarIntLength = 9;

/// Writes `value` and returns the bytes written. `target` has room for `kMaxVarIntLength`.
WSHARED_API int PutVarInt64(unsigned char* target, uint64_t value);

/// Reads a number and returns the bytes read. `source` holds the whole number.
WSHARED_API uint8_t GetVarInt64(unsigned char const* source, uint64_t* value);

/// The same; a number that does not fit in 32 bits gives 0xFFFFFFFF.
WSHARED_API uint8_t GetVarInt32_(unsigned char const* source, uint32_t* value);

/// `GetVarInt32_` for bytes that may end inside the number.
WSHARED_API uint32_t ReadVarInt32(ByteReader& reader);

} // namespace xeb
