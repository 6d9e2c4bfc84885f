/*
 * Decodes PNG data in memory with libpng. `decode` reads the header, makes a bitmap of that size
 * and lets libpng write its rows straight into it. libpng pulls input through `read` and reports
 * errors through `fail`, which stores the text and jumps back to the `setjmp` in `run`. Only there
 * does the failure become a `PictureError`, so no exception has to cross libpng's C frames.
 */
#include "platform/picture/Png.h"

#include "platform/picture/PictureReader.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <png.h>

namespace platform {

namespace {

/// A reader of libpng over memory, whose failures become exceptions outside its frames.
class Decoder {
public:
    explicit Decoder(Bytes file)
        : m_unread(file), m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, this, fail, ignoreWarning)),
          m_info(png_create_info_struct(m_png))
    {
        // `png_create_info_struct` returns null for a null `m_png`, so one test covers both. The
        // destructor does not run for a constructor that throws, hence the explicit release.
        if (!m_info) {
            png_destroy_read_struct(&m_png, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(m_png, this, read);
    }

    ~Decoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    Decoder(Decoder const&) = delete;
    Decoder& operator=(Decoder const&) = delete;

    Bitmap decode()
    {
        run([&] { png_read_info(m_png, m_info); });
        // Asked before `readPixels`, whose transformations would make an opaque picture report
        // alpha too.
        bool const hasAlpha =
            (png_get_color_type(m_png, m_info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_png, m_info, PNG_INFO_tRNS);
        Bitmap bitmap(png_get_image_width(m_png, m_info), png_get_image_height(m_png, m_info), hasAlpha);
        run([&] { readPixels(bitmap); });
        return bitmap;
    }

private:
    /// A failure jumps out of `calls`, which therefore holds nothing that has a destructor.
    void run(auto const& calls)
    {
        if (setjmp(png_jmpbuf(m_png)) != 0)
            throwDamagedPicture(m_message);
        calls();
    }

    void readPixels(Bitmap& bitmap)
    {
        png_set_expand(m_png);
        png_set_scale_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_bgr(m_png);
        png_set_add_alpha(m_png, Pixel::kOpaque, PNG_FILLER_AFTER);
        // An interlaced picture takes 7 passes, each of which fills in part of the pixels, so
        // every pass must get the same rows again.
        int const passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);

        for (int pass = 0; pass < passes; ++pass) {
            for (int32_t y = 0; y < bitmap.height(); ++y)
                png_read_row(m_png, reinterpret_cast<png_bytep>(bitmap.row(y).data()), nullptr);
        }
    }

    static void read(png_structp png, png_bytep buffer, size_t count)
    {
        Bytes& unread = static_cast<Decoder*>(png_get_io_ptr(png))->m_unread;
        if (count > unread.size())
            png_error(png, "The PNG data ends too early.");
        std::memcpy(buffer, unread.data(), count);
        unread = unread.subspan(count);
    }

    [[noreturn]] static void fail(png_structp png, char const* message)
    {
        auto& decoder = *static_cast<Decoder*>(png_get_error_ptr(png));
        // Copied, because the text may lie in a frame that the jump leaves.
        std::snprintf(decoder.m_message, sizeof decoder.m_message, "%s", message);
        png_longjmp(png, 1);
    }

    static void ignoreWarning(png_structp, char const*) {}

    Bytes m_unread;
    // Declared before `m_png`, whose creation may already call `fail`.
    char m_message[256] = {};
    png_structp m_png;
    png_infop m_info;
};

} // namespace

bool isPng(Bytes data) noexcept
{
    return startsWith(data, "\x89PNG\r\n\x1A\n");
}

Bitmap decodePng(Bytes file)
{
    return Decoder(file).decode();
}

} // namespace platform
