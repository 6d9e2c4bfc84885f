#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

inline constexpr uint16_t kTiffUncompressed = 1;

WSHARED_API bool isTiff(Bytes data) noexcept;

/// The first picture of the file.
WSHARED_API Bitmap decodeTiff(Bytes file);

/// One strip of interleaved RGB samples, with alpha when the bitmap has it. `compression` is the
/// value of the Compression tag.
WSHARED_API MemorySink encodeTiff(Bitmap const& bitmap, uint16_t compression = kTiffUncompressed);

} // namespace platform
