#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

WSHARED_API bool isJpeg(Bytes data) noexcept;

/// Data that is cut short or corrupt throws; it is not filled in with grey.
WSHARED_API Bitmap decodeJpeg(Bytes file);

/// `quality` runs from 0 to 100, and is clamped to that range. Alpha is dropped.
WSHARED_API MemorySink encodeJpeg(Bitmap const& bitmap, int quality);

} // namespace platform
