#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "platform/Export.h"

#include <cstdint>

namespace xeb {

class I_Location;

/// The formats in which picture values are stored.
enum PictType : uint32_t {
    kPict_Unknown = 0,
    kPict_PICT = 1,
    kPict_BMP = 10,
    kPict_JPEG = 20,
    kPict_TIFF = 21,
};

/// Tells the format by its signature, reading nothing beyond `size`. A Mac PICT of up to 540 bytes is unknown.
WSHARED_API PictType GetPictureType(void const* data, uint32_t size);

/// The same for a file. Throws `xOSFileError` when it cannot be opened.
WSHARED_API PictType GetPictureType(smart_ptr<I_Location> location);

} // namespace xeb
