/*
 * Recognises PNG data and decodes it into a `Bitmap`.
 */
#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

WSHARED_API bool isPng(Bytes data) noexcept;

WSHARED_API Bitmap decodePng(Bytes file);

} // namespace platform
