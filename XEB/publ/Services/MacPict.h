#pragma once

#include "platform/picture/Bitmap.h"

namespace xeb::internal {

/// A version 2 Mac PICT of the bitmap's colours, without the 512-byte file header. Throws `platform::PictureError`
/// (`BadDimensions`) for a bitmap that the format's fields cannot describe.
platform::MemorySink EncodeMacPict(platform::Bitmap const& bitmap);

} // namespace xeb::internal
