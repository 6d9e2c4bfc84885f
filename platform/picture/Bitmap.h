#pragma once

#include "platform/picture/MemorySink.h"

namespace platform {

struct Pixel {
    static constexpr uint8_t kOpaque = 0xFF;

    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = kOpaque; ///< The colours are not multiplied by it.

    bool operator==(Pixel const&) const = default;
};

/// A picture of 32-bit pixels, top row first, with no padding between the rows.
class WSHARED_API Bitmap {
public:
    /// Every byte starts as zero. Throws `PictureError` (`BadDimensions`) unless both dimensions
    /// are positive and the pixels, with a file's headers, can be counted in 32 bits.
    Bitmap(int64_t width, int64_t height, bool hasAlpha);

    /// Throws what the constructor would throw for these dimensions.
    static void checkDimensions(int64_t width, int64_t height);

    int32_t width() const noexcept { return m_width; }
    int32_t height() const noexcept { return m_height; }

    /// Whether the alpha bytes carry information. Decoders make the other bitmaps opaque.
    bool hasAlpha() const noexcept { return m_hasAlpha; }

    /// Sets every alpha byte to opaque.
    void dropAlpha() noexcept;

    std::span<Pixel> pixels() noexcept { return {m_pixels.get(), size_t(m_width) * m_height}; }
    std::span<Pixel const> pixels() const noexcept { return {m_pixels.get(), size_t(m_width) * m_height}; }

    std::span<Pixel> row(int32_t y) noexcept { return pixels().subspan(size_t(y) * m_width, m_width); }
    std::span<Pixel const> row(int32_t y) const noexcept { return pixels().subspan(size_t(y) * m_width, m_width); }

    /// Hands the pixels to the caller, who releases them with `free`.
    [[nodiscard]] Pixel* release() && noexcept { return m_pixels.release(); }

private:
    int32_t m_width;
    int32_t m_height;
    bool m_hasAlpha;
    std::unique_ptr<Pixel, FreeBlock> m_pixels;
};

} // namespace platform
