#pragma once

#include "platform/picture/Bitmap.h"

/// BMP files, and packed device-independent bitmaps (DIBs): a BMP file without its file header.
///
/// Reading takes the OS/2 and Windows headers, 1 to 32 bits per pixel, both row orders, run-length
/// coding and bit fields. Writing gives 32 bits per pixel, bottom row first.
namespace platform {

/// Whether the data starts with a signature of the BMP family, which includes OS/2 icons.
WSHARED_API bool isBmp(Bytes data) noexcept;

WSHARED_API Bitmap decodeBmp(Bytes file);
WSHARED_API MemorySink encodeBmp(Bitmap const& bitmap);

/// The DIB is trusted to be as long as its header says.
WSHARED_API Bitmap decodeDib(void const* dib);
WSHARED_API MemorySink encodeDib(Bitmap const& bitmap);

} // namespace platform
