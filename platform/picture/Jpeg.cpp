/*
 * Decodes and encodes JPEG through libjpeg, whose errors leave the library by a jump. `Codec` owns
 * the library's state and runs batches of calls; an error inside a batch jumps back to `run`,
 * which throws from there. Objects with destructors, such as the bitmap and `Destination`, are
 * therefore made outside the batches. Decoded rows land directly in the bitmap, while encoded
 * bytes pass through the buffer of `Destination` into its sink.
 */
#include "platform/picture/Jpeg.h"

#include "platform/picture/PictureReader.h"

#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace platform {

namespace {

/// A compressor or decompressor of libjpeg, whose failures become exceptions outside its frames.
template <class Info>
class Codec : private jpeg_error_mgr {
public:
    explicit Codec(PictureError::Code failure) : m_failure(failure)
    {
        info.err = jpeg_std_error(this);
        error_exit = fail;
        emit_message = report;
    }

    // `info` starts zeroed, so this also works when creation failed before libjpeg had a memory
    // manager.
    ~Codec() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&info)); }

    Codec(Codec const&) = delete;
    Codec& operator=(Codec const&) = delete;

    /// A failure jumps out of `calls`, which therefore holds nothing that has a destructor.
    void run(auto const& calls)
    {
        if (setjmp(m_escape) != 0)
            throw PictureError(m_failure, m_message);
        calls();
    }

    Info info{};

private:
    [[noreturn]] static void fail(j_common_ptr common)
    {
        // `err` points at the base part of the codec itself, as the constructor set it.
        auto& codec = static_cast<Codec&>(*common->err);
        codec.format_message(common, codec.m_message);
        std::longjmp(codec.m_escape, 1);
    }

    /// libjpeg only warns when it invents the pixels of damaged data.
    static void report(j_common_ptr common, int level)
    {
        int const code = common->err->msg_code;
        bool const isWarning = level < 0;
        bool const isHarmless = code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM ||
                                code == JWRN_NOT_SEQUENTIAL;
        // Levels from 0 up are trace messages and are dropped, like the harmless warnings.
        if (isWarning && !isHarmless)
            fail(common);
    }

    PictureError::Code m_failure;
    std::jmp_buf m_escape;
    char m_message[JMSG_LENGTH_MAX] = {};
};

/// Passes a compressor's output to a sink.
class Destination : public jpeg_destination_mgr {
public:
    Destination()
    {
        init_destination = [](j_compress_ptr info) { of(info).rewind(); };
        term_destination = [](j_compress_ptr info) { drain(info, kBufferSize - info->dest->free_in_buffer); };
        // libjpeg wants the whole buffer written here, whatever `free_in_buffer` says; only the
        // last flush, above, works out a partial count.
        empty_output_buffer = [](j_compress_ptr info) -> boolean {
            drain(info, kBufferSize);
            return TRUE;
        };
    }

    MemorySink sink;

private:
    static constexpr size_t kBufferSize = 16 * 1024;

    static Destination& of(j_compress_ptr info) { return static_cast<Destination&>(*info->dest); }

    static void drain(j_compress_ptr info, size_t count)
    {
        // `tryWrite` keeps an exception from passing through libjpeg's C frames; `ERREXIT` leads
        // to `fail` and so back to `run`.
        if (!of(info).sink.tryWrite(of(info).m_buffer.data(), count))
            ERREXIT(info, JERR_FILE_WRITE);
        of(info).rewind();
    }

    void rewind()
    {
        next_output_byte = m_buffer.data();
        free_in_buffer = kBufferSize;
    }

    std::array<JOCTET, kBufferSize> m_buffer;
};

/// The four bytes of each pixel arrive as cyan, magenta, yellow and black.
void convertInks(Bitmap& bitmap, bool storedInverted)
{
    for (Pixel& pixel : bitmap.pixels()) {
        auto const [cyan, magenta, yellow, black] = pixel;
        // Inverted inks already measure light. Otherwise cyan 55 gives light 200, black 127 gives
        // brightness 128, and red becomes 200 * 128 / 255 = 100.
        auto const light = [&](uint8_t ink) { return storedInverted ? ink : 255 - ink; };
        int const brightness = light(black);
        auto const channel = [&](uint8_t ink) { return static_cast<uint8_t>(light(ink) * brightness / 255); };
        // Alpha, in whose place black arrived, returns to its opaque default.
        pixel = {channel(yellow), channel(magenta), channel(cyan)};
    }
}

} // namespace

bool isJpeg(Bytes data) noexcept
{
    return startsWith(data, "\xFF\xD8\xFF");
}

Bitmap decodeJpeg(Bytes file)
{
    Codec<jpeg_decompress_struct> codec(PictureError::Code::Damaged);
    auto& info = codec.info;
    codec.run([&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
    });

    // libjpeg proposes CMYK for four-ink files and cannot turn it into RGB, so `convertInks` does
    // that afterwards. For the rest, BGRA matches the layout of `Pixel`, and the library fills
    // alpha with 255.
    bool const holdsInks = info.out_color_space == JCS_CMYK;
    if (!holdsInks)
        info.out_color_space = JCS_EXT_BGRA;
    Bitmap bitmap(info.image_width, info.image_height, false);
    codec.run([&] {
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            auto* row = reinterpret_cast<JSAMPROW>(bitmap.row(info.output_scanline).data());
            jpeg_read_scanlines(&info, &row, 1);
        }
    });

    // Files with the Adobe marker store their inks inverted.
    if (holdsInks)
        convertInks(bitmap, info.saw_Adobe_marker);
    return bitmap;
}

MemorySink encodeJpeg(Bitmap const& bitmap, int quality)
{
    Destination destination;
    Codec<jpeg_compress_struct> codec(PictureError::Code::EncoderFailed);
    auto& info = codec.info;
    codec.run([&] {
        jpeg_create_compress(&info);
        info.dest = &destination;
        info.image_width = bitmap.width();
        info.image_height = bitmap.height();
        info.input_components = sizeof(Pixel);
        info.in_color_space = JCS_EXT_BGRX;
        // The defaults depend on the input colour space and would overwrite the quality, so this
        // call stands between the two.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);

        jpeg_start_compress(&info, TRUE);
        for (int32_t y = 0; y < bitmap.height(); ++y) {
            auto* row = reinterpret_cast<JSAMPROW>(const_cast<Pixel*>(bitmap.row(y).data()));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
    });
    // A member of a local object is not moved implicitly on return.
    return std::move(destination.sink);
}

} // namespace platform
