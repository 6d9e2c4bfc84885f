/*
 * Checks a picture's dimensions, allocates its zeroed pixels, and can make every pixel opaque.
 */
#include "platform/picture/Bitmap.h"

#include "platform/picture/PictureError.h"

#include <new>

namespace platform {

namespace {
constexpr int64_t kRoomForHeaders = 65535;
constexpr int64_t kMaxPixels = (UINT32_MAX - kRoomForHeaders) / sizeof(Pixel);
} // namespace

Bitmap::Bitmap(int64_t width, int64_t height, bool hasAlpha)
    : m_width(static_cast<int32_t>(width)), m_height(static_cast<int32_t>(height)), m_hasAlpha(hasAlpha)
{
    // The members above are already narrowed to 32 bits, so the check takes the wide arguments, in
    // which an oversized width is still visible.
    checkDimensions(width, height);
    // With calloc, a damaged header that claims a huge picture costs address space only.
    m_pixels.reset(static_cast<Pixel*>(std::calloc(width * height, sizeof(Pixel))));
    if (!m_pixels)
        throw std::bad_alloc();
}

void Bitmap::checkDimensions(int64_t width, int64_t height)
{
    // Dividing cannot overflow as `width * height` could, and the test for zero comes first. With
    // a height of 32768 the largest width is 32767.
    if (width <= 0 || height <= 0 || width > kMaxPixels / height) {
        throw PictureError(PictureError::Code::BadDimensions, "A picture cannot be " + std::to_string(width) + " by " +
                                                                  std::to_string(height) + " pixels.");
    }
}

void Bitmap::dropAlpha() noexcept
{
    for (Pixel& pixel : pixels())
        pixel.alpha = Pixel::kOpaque;
    m_hasAlpha = false;
}

} // namespace platform
