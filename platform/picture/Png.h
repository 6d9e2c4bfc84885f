#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

WSHARED_API bool is_png(Bytes data) noexcept;

WSHARED_API Bitmap decode_png(Bytes file);

} // namespace platform
