#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// The constant bytes with which a file in that encoding starts; their count is stored in `length`. UTF-16 and UTF-32
/// are little-endian. Of the four signatures of UTF-7 this is the first, "+/v8".
WSHARED_API char const* Get_FileSignature_UTF_8(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_16(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_32(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_SCCU(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_BOCU_1(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_EBCDIC(uint32_t* length);
WSHARED_API char const* Get_FileSignature_UTF_7(uint32_t* length);

} // namespace xeb
