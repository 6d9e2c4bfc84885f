/*
 * Decodes a picture of unknown format by trying each signature test in table order and handing the
 * whole file to the first format that matches.
 */
#include "platform/picture/AnyPicture.h"

#include "platform/picture/Bmp.h"
#include "platform/picture/Jpeg.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PictureError.h"
#include "platform/picture/Png.h"
#include "platform/picture/Tiff.h"

namespace platform {

namespace {

struct Format {
    bool (*matches)(Bytes) noexcept;
    Bitmap (*decode)(Bytes);
};

// PICT comes last: its signature lies where the others have data.
constexpr Format kFormats[] = {
    {isBmp, decodeBmp}, {isTiff, decodeTiff}, {isJpeg, decodeJpeg}, {isPng, decodePng}, {isPict, decodePict},
};

} // namespace

Bitmap decodePicture(Bytes file)
{
    for (Format const& format : kFormats) {
        // The first match is final: if its decoder throws, no later format is tried.
        if (format.matches(file))
            return format.decode(file);
    }
    throw PictureError(PictureError::Code::UnknownFormat, "Unknown file type.");
}

} // namespace platform
