#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

/// Whether the data has a Mac PICT version opcode where a picture with, or without, the 512-byte
/// file header has it.
WSHARED_API bool isPict(Bytes data) noexcept;

/// Draws the plain, packed and direct bit images of a version 1 or 2 picture on white; shapes and
/// text are passed over. A picture without bit images, or with an embedded JPEG or other compressed
/// image, throws `UnsupportedFormat`.
WSHARED_API Bitmap decodePict(Bytes file);

/// A version 2 picture of the bitmap's colours, without the 512-byte file header. Throws `BadDimensions` for a bitmap
/// that the format's fields cannot describe.
WSHARED_API MemorySink encodePict(Bitmap const& bitmap);

} // namespace platform
