/*
 * Turns BMP files and packed DIBs into bitmaps and back. `decodeBmp` finds the DIB behind the file
 * header and `decodeDib` starts from a bare pointer; both go through `readHeader`, which rejects
 * unsupported layouts, and then `decode`, which picks the indexed, run-length or direct decoder.
 * The offsets and sizes that `Header` computes tell these steps where masks, palette and pixels
 * lie, so its fields must be read and checked first. Both encoders share `writeDib`.
 */
#include "platform/picture/Bmp.h"

#include "platform/picture/PictureReader.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

using Reader = PictureReader<std::endian::little>;
using Palette = std::array<Pixel, 256>;

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;
constexpr uint32_t kLargestHeaderSize = 124;
constexpr uint32_t kPixelsPerMetreAt72Dpi = 2835;

enum class Compression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

struct Masks {
    uint32_t red, green, blue, alpha;
};

constexpr Masks kMasks16{0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks kMasks24{0xFF0000, 0xFF00, 0xFF, 0};
constexpr Masks kMasks32{0xFF0000, 0xFF00, 0xFF, 0xFF000000};

struct Header {
    uint32_t size = 0;
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    unsigned depth = 0;
    Compression compression = Compression::None;
    uint32_t imageSize = 0;
    uint32_t colourCount = 0;

    bool isIndexed() const { return depth <= 8; }
    bool isRunLength() const { return compression == Compression::Rle8 || compression == Compression::Rle4; }
    bool hasMasks() const
    {
        return compression == Compression::BitFields || compression == Compression::AlphaBitFields;
    }

    size_t maskCount() const
    {
        if (!hasMasks())
            return 0;
        // With a 40-byte header, `BitFields` has 3 masks and the palette starts at 52, while
        // `AlphaBitFields` has 4 and it starts at 56. A 124-byte header already counts its masks,
        // so the palette starts at 124.
        bool const headerHoldsAlphaMask = size >= kInfoHeaderSize + sizeof(Masks);
        return headerHoldsAlphaMask || compression == Compression::AlphaBitFields ? 4 : 3;
    }

    /// The masks follow the first 40 bytes, whether or not the header's size counts them.
    size_t paletteOffset() const
    {
        return hasMasks() ? std::max<size_t>(size, kInfoHeaderSize + 4 * maskCount()) : size;
    }
    size_t colourSize() const { return size == kCoreHeaderSize ? 3 : 4; }
    size_t pixelOffset() const { return paletteOffset() + colourCount * colourSize(); }
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 72 bits, which round up
    // to 12 bytes.
    size_t rowSize() const { return (width * depth + 31) / 32 * 4; }
    size_t pixelSize() const { return isRunLength() ? imageSize : rowSize() * height; }

    /// Where the row that is stored `index`-th lies in the picture.
    int32_t rowOf(int64_t index) const { return static_cast<int32_t>(topDown ? index : height - 1 - index); }
};

bool isSupported(Header const& header)
{
    unsigned const depth = header.depth;
    switch (header.compression) {
    case Compression::None: return depth == 24 || (std::has_single_bit(depth) && depth <= 32);
    case Compression::Rle8: return depth == 8;
    case Compression::Rle4: return depth == 4;
    case Compression::BitFields:
    case Compression::AlphaBitFields: return (depth == 16 || depth == 32) && header.size != kOs2HeaderSize;
    }
    return false;
}

/// Reads no further than the header's own size.
Header readHeader(Bytes dib)
{
    Reader reader(dib);
    Header header;
    header.size = reader.u32();
    bool const isCore = header.size == kCoreHeaderSize;
    if (!isCore && (header.size < kInfoHeaderSize || header.size > kLargestHeaderSize))
        throwDamagedPicture("The bitmap's header has an unknown size.");

    header.width = isCore ? reader.u16() : reader.i32();
    int64_t const height = isCore ? reader.u16() : reader.i32();
    header.topDown = height < 0;
    // The height was widened to 64 bits, so even the lowest 32-bit value has a positive
    // counterpart.
    header.height = std::abs(height);
    reader.skip(2); // planes
    header.depth = reader.u16();
    if (!isCore) {
        header.compression = Compression{reader.u32()};
        header.imageSize = reader.u32();
        reader.skip(8); // resolution
        header.colourCount = reader.u32();
    }

    Bitmap::checkDimensions(header.width, header.height);
    if (!isSupported(header))
        throw PictureError(PictureError::Code::UnsupportedFormat,
                           "The bitmap's depth or compression is not supported.");
    // Zero stands for a full palette, which is 16 colours at 4 bits. The count must be settled
    // here because `pixelOffset` uses it too.
    if (header.colourCount == 0 && header.isIndexed())
        header.colourCount = 1u << header.depth;
    return header;
}

/// Entries that the file lacks are black.
Palette readPalette(Header const& header, Bytes dib)
{
    Reader reader(dib);
    reader.skip(header.paletteOffset());
    Palette palette;
    // The file may claim more than 256 colours. Those beyond are not kept, but `pixelOffset` still
    // counts them. Slots left unfilled keep the default opaque black, so an 8-bit index always
    // finds an entry.
    for (size_t i = 0; i < std::min<size_t>(header.colourCount, palette.size()); ++i) {
        Bytes const colour = reader.take(header.colourSize());
        palette[i] = {colour[0], colour[1], colour[2]};
    }
    return palette;
}

Masks readMasks(Header const& header, Bytes dib)
{
    if (!header.hasMasks())
        return header.depth == 16 ? kMasks16 : header.depth == 24 ? kMasks24 : kMasks32;
    Reader reader(dib);
    reader.skip(kInfoHeaderSize);
    // The members of a braced list are evaluated from left to right, so the reads follow the order
    // in the file.
    return {reader.u32(), reader.u32(), reader.u32(), header.maskCount() == 4 ? reader.u32() : 0};
}

Bitmap decodeIndexed(Header const& header, Palette const& palette, Reader rows)
{
    Bitmap bitmap(header.width, header.height, false);
    for (int64_t index = 0; index < header.height; ++index) {
        Bytes const source = rows.take(header.rowSize());
        std::span const target = bitmap.row(header.rowOf(index));
        for (size_t x = 0; x < target.size(); ++x)
            target[x] = palette[paletteIndex(source, x, header.depth)];
    }
    return bitmap;
}

/// Pixels that the codes pass over are black; those beyond the picture's edge are dropped.
Bitmap decodeRunLength(Header const& header, Palette const& palette, Reader codes)
{
    enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kMove = 2 };

    Bitmap bitmap(header.width, header.height, false);
    int64_t x = 0;
    int64_t line = 0;
    // Past the right edge only `x` advances, so an overlong run neither wraps nor touches another
    // row. The loop below keeps `line` within the picture.
    auto const put = [&](uint8_t index) {
        if (x < header.width)
            bitmap.row(header.rowOf(line))[x] = palette[index];
        ++x;
    };

    while (line < header.height) {
        uint8_t const count = codes.u8();
        Bytes const value = codes.take(1);
        if (count > 0) {
            // At 4 bits the byte holds two indices that alternate: a count of 3 uses the first,
            // the second and the first again. At 8 bits the remainder is always 0.
            for (size_t i = 0; i < count; ++i)
                put(paletteIndex(value, i % (8 / header.depth), header.depth));
        } else if (value[0] == kEndOfBitmap) {
            break;
        } else if (value[0] == kEndOfLine) {
            x = 0;
            ++line;
        } else if (value[0] == kMove) {
            x += codes.u8();
            line += codes.u8();
        } else {
            // Literal indices are padded to 16-bit units: 5 pixels at 4 bits take 20 bits, hence 4
            // bytes.
            Bytes const literal = codes.take((value[0] * header.depth + 15) / 16 * 2);
            for (size_t i = 0; i < value[0]; ++i)
                put(paletteIndex(literal, i, header.depth));
        }
    }
    // The bitmap started as zeros, alpha included, so pixels that no code reached would otherwise
    // stay transparent.
    bitmap.dropAlpha();
    return bitmap;
}

void decodeDirectRow(Header const& header, Masks const& masks, Bytes source, std::span<Pixel> target)
{
    size_t const pixelSize = header.depth / 8;
    // Whole-byte channels are stored as blue, green and red, the order of `Pixel`, so they are
    // copied without masks. A 24-bit pixel gets alpha 0, which `decodeDirect` later turns opaque.
    if (pixelSize >= 3 && !header.hasMasks()) {
        for (size_t x = 0; x < target.size(); ++x) {
            Bytes const bytes = source.subspan(x * pixelSize, pixelSize);
            target[x] = {bytes[0], bytes[1], bytes[2], pixelSize == 4 ? bytes[3] : uint8_t(0)};
        }
        return;
    }

    Reader reader(source);
    for (Pixel& pixel : target) {
        uint32_t const value = reader.number(pixelSize);
        pixel = {maskedChannel(value, masks.blue), maskedChannel(value, masks.green), maskedChannel(value, masks.red),
                 maskedChannel(value, masks.alpha)};
    }
}

Bitmap decodeDirect(Header const& header, Masks const& masks, Reader rows)
{
    Bitmap bitmap(header.width, header.height, true);
    for (int64_t index = 0; index < header.height; ++index)
        decodeDirectRow(header, masks, rows.take(header.rowSize()), bitmap.row(header.rowOf(index)));

    // Unless a mask names it, the fourth byte is alpha to some writers and zero padding to the others.
    bool const namesAlpha = header.hasMasks() && masks.alpha != 0;
    // One pixel with a nonzero alpha keeps the channel. An all-zero channel that a mask names also
    // stays, as a fully transparent picture.
    if (!namesAlpha && std::ranges::all_of(bitmap.pixels(), [](Pixel pixel) { return pixel.alpha == 0; }))
        bitmap.dropAlpha();
    return bitmap;
}

Bitmap decode(Header const& header, Bytes dib, size_t pixelOffset)
{
    Reader pixels(dib);
    pixels.skip(pixelOffset);
    // The size of run-length data does not follow from the dimensions, so its reader runs to the
    // end of `dib`. For `decodeDib` the header's image size sets that end.
    if (!header.isRunLength()) // Missing rows are noticed before room is made for them.
        pixels = Reader(pixels.take(header.pixelSize()));
    if (!header.isIndexed())
        return decodeDirect(header, readMasks(header, dib), pixels);
    Palette const palette = readPalette(header, dib);
    return header.isRunLength() ? decodeRunLength(header, palette, pixels) : decodeIndexed(header, palette, pixels);
}

// The argument's type sets the width of the field, which is why bare numbers name theirs. The
// bytes go out as they lie in memory, hence the demand for a little-endian platform.
template <class Number>
void put(MemorySink& sink, Number value)
{
    static_assert(std::endian::native == std::endian::little);
    sink.write(&value, sizeof value);
}

uint32_t dibSize(Bitmap const& bitmap)
{
    // The sum fits 32 bits, even with the file header added, because `Bitmap` keeps 65535 bytes
    // free for headers.
    return kInfoHeaderSize + static_cast<uint32_t>(bitmap.pixels().size_bytes());
}

void writeDib(MemorySink& sink, Bitmap const& bitmap)
{
    put(sink, kInfoHeaderSize);
    put(sink, bitmap.width());
    put(sink, bitmap.height());
    put<uint16_t>(sink, 1);  // planes
    put<uint16_t>(sink, 32); // depth
    put(sink, Compression::None);
    put(sink, dibSize(bitmap) - kInfoHeaderSize);
    put(sink, kPixelsPerMetreAt72Dpi);
    put(sink, kPixelsPerMetreAt72Dpi);
    put<uint64_t>(sink, 0); // colours used, and important
    // The positive height written above means that the bottom row comes first. Rows of 32-bit
    // pixels need no padding.
    for (int32_t y = bitmap.height() - 1; y >= 0; --y)
        sink.write(bitmap.row(y).data(), bitmap.row(y).size_bytes());
}

} // namespace

bool isBmp(Bytes data) noexcept
{
    constexpr std::string_view kSignatures[] = {"BM", "BA", "IC", "CI", "CP"};
    return std::ranges::any_of(kSignatures, [&](std::string_view signature) { return startsWith(data, signature); });
}

Bitmap decodeBmp(Bytes file)
{
    if (!isBmp(file))
        throw PictureError(PictureError::Code::UnknownFormat, "The data is not a BMP file.");

    Reader reader(file);
    if (startsWith(file, "BA")) // An array of bitmaps, of which the first is taken.
        reader.skip(kFileHeaderSize);
    // The other signatures that `isBmp` accepts end here, as does an array whose first entry is
    // not a bitmap.
    if (!startsWith(reader.take(kFileHeaderSize - 4), "BM"))
        throw PictureError(PictureError::Code::UnsupportedFormat, "Icons and pointers are not supported.");
    size_t const pixelOffset = reader.u32();

    // Both offsets count from the start of the file, also within an array. A plain BMP has its DIB
    // at 14, so a pixel offset of 54 becomes 40 in `dib`.
    size_t const dibOffset = reader.position();
    Bytes const dib = file.subspan(dibOffset);
    Header const header = readHeader(dib);
    // Some writers leave the offset zero.
    return decode(header, dib, pixelOffset > dibOffset ? pixelOffset - dibOffset : header.pixelOffset());
}

Bitmap decodeDib(void const* dib)
{
    if (!dib)
        throwDamagedPicture("There is no bitmap.");
    auto const* const bytes = static_cast<uint8_t const*>(dib);
    // The full length is unknown until the header is read. Forty bytes hold every field that
    // `readHeader` takes, even from a longer header; the second span then ends with the pixels.
    Header const header = readHeader({bytes, kInfoHeaderSize});
    return decode(header, {bytes, header.pixelOffset() + header.pixelSize()}, header.pixelOffset());
}

MemorySink encodeBmp(Bitmap const& bitmap)
{
    uint32_t const fileSize = kFileHeaderSize + dibSize(bitmap);
    MemorySink sink(fileSize);
    sink.write("BM", 2);
    put(sink, fileSize);
    put<uint32_t>(sink, 0); // reserved
    put(sink, kFileHeaderSize + kInfoHeaderSize);
    writeDib(sink, bitmap);
    return sink;
}

MemorySink encodeDib(Bitmap const& bitmap)
{
    MemorySink sink(dibSize(bitmap));
    writeDib(sink, bitmap);
    return sink;
}

} // namespace platform
