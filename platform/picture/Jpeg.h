#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

WSHARED_API bool is_jpeg(Bytes data) noexcept;

/// Data that is cut short or corrupt throws; it is not filled in with grey.
WSHARED_API Bitmap decode_jpeg(Bytes file);

/// `quality` runs from 0 to 100, and is clamped to that range. Alpha is dropped.
WSHARED_API MemorySink encode_jpeg(Bitmap const& bitmap, int quality);

} // namespace platform
