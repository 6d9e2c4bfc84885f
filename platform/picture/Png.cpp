#include "platform/picture/Png.h"

#include "platform/picture/PictureReader.h"

#include <png.h>

namespace platform {

bool is_png(Bytes data) noexcept
{
    return starts_with(data, "\x89PNG\r\n\x1A\n");
}

Bitmap decode_png(Bytes file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, decltype(&png_image_free)> const cleanup(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw_damaged_picture(image.message);

    Bitmap bitmap(image.width, image.height, image.format & PNG_FORMAT_FLAG_ALPHA);
    image.format = PNG_FORMAT_BGRA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels().data(), 0, nullptr))
        throw_damaged_picture(image.message);
    return bitmap;
}

} // namespace platform
