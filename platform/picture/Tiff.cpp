/*
 * Reads and writes TIFF pictures in memory through libtiff. `TiffFile` hands libtiff callbacks
 * that serve either a source or a sink from one shared position, and it keeps the first error text
 * for `check` to throw. `decodeTiff` lets libtiff convert the picture to RGBA and then adapts
 * channel order and alpha to `Pixel`; `encodeTiff` sets the tags first and then writes the rows
 * from the top down. libtiff holds a pointer to the `TiffFile`, so the object must stay where it
 * is until it is closed.
 */
#include "platform/picture/Tiff.h"

#include "platform/picture/PictureReader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <vector>

#include <tiffio.h>

namespace platform {

namespace {

using namespace std::string_view_literals;
using Code = PictureError::Code;

/// The size that libtiff expects of a buffer for its messages.
constexpr size_t kMessageSize = 1024;

/// A TIFF file in memory, opened with libtiff, which reports to this object and not to stderr.
class TiffFile {
public:
    /// Opens `source` for reading.
    explicit TiffFile(Bytes source) : m_source(source), m_failure(Code::Damaged) { open("r"); }

    /// Opens the empty `sink` for writing.
    explicit TiffFile(MemorySink& sink) : m_sink(&sink), m_failure(Code::EncoderFailed) { open("w"); }

    // Runs only after `open` succeeded, as a constructor that throws gets no destructor call;
    // `m_tiff` is therefore not null here.
    ~TiffFile() { TIFFClose(m_tiff); }

    TiffFile(TiffFile const&) = delete;
    TiffFile& operator=(TiffFile const&) = delete;

    TIFF* get() const { return m_tiff; }

    /// Throws libtiff's first complaint unless the call succeeded.
    void check(bool succeeded) const
    {
        if (!succeeded)
            throw PictureError(m_failure, m_message[0] ? m_message : "The TIFF codec failed.");
    }

private:
    void open(char const* mode)
    {
        // libtiff copies the handlers while it opens the file, so the options may be freed when
        // this function ends.
        std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> const options(TIFFOpenOptionsAlloc(),
                                                                                       TIFFOpenOptionsFree);
        if (!options)
            throw std::bad_alloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, this);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreWarning, nullptr);
        m_tiff = TIFFClientOpenExt("TIFF", mode, this, read, write, seek, close, size, map, unmap, options.get());
        check(m_tiff != nullptr);
    }

    Bytes contents() const { return m_sink ? m_sink->bytes() : m_source; }

    static TiffFile& of(thandle_t handle) { return *static_cast<TiffFile*>(handle); }

    static int keepError(TIFF*, void* handle, char const*, char const* format, va_list arguments)
    {
        // The first text wins, since later errors tend to be consequences of it.
        if (TiffFile& file = of(handle); !file.m_message[0])
            std::vsnprintf(file.m_message, kMessageSize, format, arguments);
        // A nonzero result tells libtiff that the error is dealt with, so it does not go on to its
        // global handler, which prints.
        return true;
    }

    static int ignoreWarning(TIFF*, void*, char const*, char const*, va_list) { return true; }

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t count)
    {
        TiffFile& file = of(handle);
        Bytes const contents = file.contents();
        // `seek` may have gone past the end; without this test the subtraction below would wrap.
        // Near the end the count is cut: 100 bytes wanted with 30 left gives 30.
        if (file.m_position >= contents.size())
            return 0;
        size_t const available = std::min<size_t>(count, contents.size() - file.m_position);
        std::memcpy(buffer, contents.data() + file.m_position, available);
        file.m_position += available;
        return static_cast<tmsize_t>(available);
    }

    static tmsize_t write(thandle_t handle, void* data, tmsize_t count)
    {
        TiffFile& file = of(handle);
        if (!file.m_sink)
            return -1;
        // The sink follows `m_position` before every write, because libtiff goes back to fill in
        // offsets in what it has already written.
        file.m_sink->seek(file.m_position);
        if (!file.m_sink->tryWrite(data, count))
            return -1;
        file.m_position += count;
        return count;
    }

    static toff_t seek(thandle_t handle, toff_t offset, int origin)
    {
        TiffFile& file = of(handle);
        // `toff_t` is unsigned, so a negative offset arrives as a huge number and the sum wraps to
        // the right place: -20 from position 100 gives 80.
        toff_t const base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file.m_position : size(handle);
        return file.m_position = base + offset;
    }

    static int map(thandle_t handle, void** base, toff_t* length)
    {
        // With a mapping, libtiff takes the data straight from the source instead of copying it
        // through `read`. For a sink `m_source` is empty, so the answer is 0 and libtiff stays
        // with the callbacks.
        Bytes const source = of(handle).m_source;
        *base = const_cast<uint8_t*>(source.data());
        *length = source.size();
        return !source.empty();
    }

    static toff_t size(thandle_t handle) { return of(handle).contents().size(); }
    static int close(thandle_t) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}

    Bytes m_source;
    MemorySink* m_sink = nullptr;
    toff_t m_position = 0;
    Code m_failure;
    char m_message[kMessageSize] = {};
    TIFF* m_tiff = nullptr;
};

/// What the first sample after the colours holds: one of the `EXTRASAMPLE_` values.
uint16_t extraSampleKind(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds);
    // Without extra samples there is no `kinds[0]` to read. That case and two or more extras count
    // as unspecified, for which `decodeTiff` drops the alpha.
    return count == 1 ? kinds[0] : EXTRASAMPLE_UNSPECIFIED;
}

void setExtraSampleKind(TiffFile const& file, uint16_t kind)
{
    file.check(TIFFSetField(file.get(), TIFFTAG_EXTRASAMPLES, 1, &kind));
}

void divideByAlpha(Pixel& pixel)
{
    if (pixel.alpha == 0)
        return;
    // Colour 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. A colour above its alpha, such as
    // 200 at 100, would give 510 and is capped at 255.
    for (uint8_t* channel : {&pixel.blue, &pixel.green, &pixel.red})
        *channel = static_cast<uint8_t>(std::min(255, (*channel * 255 + pixel.alpha / 2) / pixel.alpha));
}

void writePicture(TiffFile const& file, Bitmap const& bitmap, uint16_t compression)
{
    uint32_t const samplesPerPixel = bitmap.hasAlpha() ? 4 : 3;
    std::pair<uint32_t, uint32_t> const tags[] = {
        {TIFFTAG_IMAGEWIDTH, bitmap.width()},
        {TIFFTAG_IMAGELENGTH, bitmap.height()},
        {TIFFTAG_ROWSPERSTRIP, bitmap.height()},
        {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
        {TIFFTAG_COMPRESSION, compression},
        {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB},
        {TIFFTAG_BITSPERSAMPLE, 8},
        {TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel},
    };
    for (auto const& [tag, value] : tags)
        file.check(TIFFSetField(file.get(), tag, value));
    if (bitmap.hasAlpha())
        setExtraSampleKind(file, EXTRASAMPLE_UNASSALPHA);

    std::vector<uint8_t> samples(size_t(bitmap.width()) * samplesPerPixel);
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        uint8_t* next = samples.data();
        for (Pixel const& pixel : bitmap.row(y)) {
            // Puts the samples in the file's order; copying only the first 3 leaves out the alpha
            // of an opaque bitmap.
            uint8_t const ordered[] = {pixel.red, pixel.green, pixel.blue, pixel.alpha};
            next = std::copy_n(ordered, samplesPerPixel, next);
        }
        // A failure returns -1, which would pass as true without the comparison.
        file.check(TIFFWriteScanline(file.get(), samples.data(), y, 0) == 1);
    }
    // `TIFFClose` returns no result, so the remaining data and the directory are written here,
    // where a failure can still throw.
    file.check(TIFFFlush(file.get()));
}

} // namespace

bool isTiff(Bytes data) noexcept
{
    // The `sv` suffix keeps the zero bytes in the signatures; as a plain C string the second would
    // end after "MM" and match far too much.
    return startsWith(data, "II*\0"sv) || startsWith(data, "MM\0*"sv);
}

Bitmap decodeTiff(Bytes data)
{
    TiffFile const file(data);
    if (char reason[kMessageSize] = {}; !TIFFRGBAImageOK(file.get(), reason))
        throw PictureError(Code::UnsupportedFormat, reason);

    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(file.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file.get(), TIFFTAG_IMAGELENGTH, &height);
    // Read before the tag is overridden below, because the file's own kind decides what happens to
    // the colours and the alpha after the reading.
    uint16_t const extraSample = extraSampleKind(file.get());
    Bitmap bitmap(width, height, true);

    // libtiff multiplies the colours by alpha, losing some, unless it believes that this is done.
    if (extraSample == EXTRASAMPLE_UNASSALPHA)
        setExtraSampleKind(file, EXTRASAMPLE_ASSOCALPHA);
    auto* const raster = reinterpret_cast<uint32_t*>(bitmap.pixels().data());
    // The last argument makes libtiff stop at the first error and fail, rather than carry on with
    // a damaged picture.
    file.check(TIFFReadRGBAImageOriented(file.get(), width, height, raster, ORIENTATION_TOPLEFT, true));

    for (Pixel& pixel : bitmap.pixels()) {
        // libtiff keeps red in the lowest byte of each word, where a little-endian machine finds
        // the blue of a `Pixel`.
        std::swap(pixel.red, pixel.blue);
        if (extraSample == EXTRASAMPLE_ASSOCALPHA)
            divideByAlpha(pixel);
    }
    if (extraSample == EXTRASAMPLE_UNSPECIFIED)
        bitmap.dropAlpha();
    return bitmap;
}

MemorySink encodeTiff(Bitmap const& bitmap, uint16_t compression)
{
    if (!TIFFIsCODECConfigured(compression))
        throw PictureError(Code::UnsupportedFormat, "TIFF compression " + std::to_string(compression) + " is unknown.");
    MemorySink sink;
    // The temporary `TiffFile` is destroyed at the end of this statement, so libtiff has let go of
    // the sink before it is returned.
    writePicture(TiffFile(sink), bitmap, compression);
    return sink;
}

} // namespace platform
