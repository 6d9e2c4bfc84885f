#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// The CRC-32/BZIP2 of a block: polynomial 0x04C11DB7, most significant bit first. This is not
/// the reflected CRC of zip and PNG.
WSHARED_API uint32_t CRC32(void const* data, uint32_t length);

} // namespace xeb
