/*
 * Recognises a picture format from its leading bytes, trying BMP, TIFF, PICT and JPEG in turn; the
 * file overload reads the start of the file and passes it to the memory overload.
 */
#include "XEB/publ/Services/PictType.h"

#include "XEB/publ/Storage/FileWin.h"
#include "platform/picture/Bmp.h"
#include "platform/picture/Jpeg.h"
#include "platform/picture/Pict.h"
#include "platform/picture/Tiff.h"

#include <algorithm>

namespace xeb {

namespace {
constexpr uint32_t kLongestUnknownPict = 540;
constexpr uint32_t kSniffedSize = 1024;
} // namespace

PictType GetPictureType(void const* data, uint32_t size)
{
    platform::Bytes const bytes(static_cast<uint8_t const*>(data), data ? size : 0);
    if (platform::isBmp(bytes))
        return kPict_BMP;
    if (platform::isTiff(bytes))
        return kPict_TIFF;
    if (size > kLongestUnknownPict && platform::isPict(bytes))
        return kPict_PICT;
    return platform::isJpeg(bytes) ? kPict_JPEG : kPict_Unknown;
}

PictType GetPictureType(smart_ptr<I_Location> location)
{
    auto const file = make_smart<FileWin>();
    file->put_Location(location);
    file->Open();

    char start[kSniffedSize];
    // The minimum is taken in 64 bits, so a length above 4 GiB is not cut before the comparison; a
    // file of 600 bytes gives 600.
    uint32_t const size = file->Read(start, 0, std::min<uint64_t>(file->get_Length(), kSniffedSize));
    file->Close();
    return GetPictureType(start, size);
}

} // namespace xeb
