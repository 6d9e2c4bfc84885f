#pragma once

#include "platform/picture/Bitmap.h"

namespace platform {

/// Decodes a BMP, TIFF, JPEG, PNG or Mac PICT file, telling them apart by their signatures.
/// Anything else throws `PictureError` (`UnknownFormat`).
WSHARED_API Bitmap decodePicture(Bytes file);

} // namespace platform
