/*
 * Reads and writes Mac PICT, a list of drawing opcodes of which only the bit images are drawn.
 * `findPicture` locates the data, and `Player` steps through the opcodes with one shared reader:
 * each handler must consume exactly its operands, or the next opcode is read from the wrong place.
 * The first image creates the canvas from the frame, and later ones are drawn over it.
 * `encodePict` writes a fixed header for a single direct-pixel image, then packs each row channel
 * by channel.
 */
#include "platform/picture/Pict.h"

#include "platform/picture/PictImage.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {

namespace {

using namespace std::string_view_literals;

constexpr size_t kFileHeaderSize = 512;
// Two bytes of size and eight of frame come before the version.
constexpr size_t kVersionOffset = 10;
constexpr std::string_view kVersion2 = "\x00\x11\x02\xFF"sv;
constexpr std::string_view kVersion1 = "\x11\x01\x01\x00"sv;
constexpr std::string_view kPaddedVersion1 = "\x00\x11\x01"sv;

enum Opcode : uint16_t {
    kFirstPixelPattern = 0x12,
    kLastPixelPattern = 0x14,
    kBitsRect = 0x90,
    kBitsRegion = 0x91,
    kPackBitsRect = 0x98,
    kPackBitsRegion = 0x99,
    kDirectBitsRect = 0x9A,
    kDirectBitsRegion = 0x9B,
    kEndOfPicture = 0xFF,
    kFirstSelfSized = 0x0100, ///< From here to 0x7FFF, the high byte counts the operand's words.
    kHeader = 0x0C00,
    kLastSelfSized = 0x7FFF,
    kCompressedImage = 0x8200,
};

/// How to pass over the operands of the opcodes after the previous row's, up to `last`.
struct Operands {
    enum Tail { None, ByteCounted, WordCounted, LongCounted, Region };

    uint16_t last;
    // These bytes come before the tail's count: opcode 0x28 has 4 of them, then a byte with the
    // length of the rest.
    uint8_t fixedSize;
    Tail tail = None;
};

// clang-format off
constexpr Operands kOperands[] = {
    {0x00, 0}, {0x01, 0, Operands::Region},                                                    // nothing, clip
    {0x02, 8}, {0x03, 2}, {0x04, 1}, {0x05, 2}, {0x07, 4}, {0x08, 2}, {0x0A, 8}, {0x0C, 4},    // pen and text state
    {0x0D, 2}, {0x0F, 4}, {0x10, 8}, {0x11, 1}, {0x16, 2}, {0x19, 0},
    {0x1B, 6}, {0x1C, 0}, {0x1D, 6}, {0x1E, 0}, {0x1F, 6},                                     // colours
    {0x20, 8}, {0x21, 4}, {0x22, 6}, {0x23, 2}, {0x27, 0, Operands::WordCounted},              // lines
    {0x28, 4, Operands::ByteCounted}, {0x2A, 1, Operands::ByteCounted},                        // text
    {0x2B, 2, Operands::ByteCounted}, {0x2F, 0, Operands::WordCounted},
    {0x37, 8}, {0x3F, 0}, {0x47, 8}, {0x4F, 0}, {0x57, 8}, {0x5F, 0}, {0x67, 12}, {0x6F, 4},   // shapes
    {0x77, 0, Operands::Region}, {0x7F, 0}, {0x87, 0, Operands::Region}, {0x8F, 0},            // polygons, regions
    {0x9F, 0, Operands::WordCounted}, {0xA0, 2}, {0xA1, 2, Operands::WordCounted},             // comments
    {0xAF, 0, Operands::WordCounted}, {0xCF, 0}, {0xFE, 0, Operands::LongCounted},             // reserved
    {0x80FF, 0}, {0xFFFF, 0, Operands::LongCounted},
};
// clang-format on

/// The picture without the file header, if the data is a picture.
std::optional<Bytes> findPicture(Bytes data)
{
    for (size_t const start : {kFileHeaderSize, size_t(0)}) {
        // Data this short has no version to compare. Passing this test also lets `Player` take its
        // own subspan at the same offset.
        if (data.size() <= start + kVersionOffset)
            continue;
        Bytes const version = data.subspan(start + kVersionOffset);
        if (startsWith(version, kVersion2) || startsWith(version, kVersion1) || startsWith(version, kPaddedVersion1))
            return data.subspan(start);
    }
    return std::nullopt;
}

/// Plays a picture's opcodes onto a canvas of its frame's size.
class Player {
public:
    explicit Player(Bytes picture)
        : m_reader(picture), m_isVersion2(startsWith(picture.subspan(kVersionOffset), kVersion2))
    {
        // The reader stops before the version, which is then played as opcode 0x11 with one
        // operand byte. In version 2 that leads to position 13, and the alignment in `nextOpcode`
        // passes over the 0xFF.
        m_reader.skip(2); // size
        m_frame = PictRect::read(m_reader);
    }

    Bitmap play() &&
    {
        for (uint16_t opcode = nextOpcode(); opcode != kEndOfPicture; opcode = nextOpcode())
            perform(opcode);
        // Only drawing an image creates the canvas, so a picture of lines or text alone ends here.
        if (!m_canvas)
            throw PictureError(PictureError::Code::UnsupportedFormat, "The PICT holds no bit image.");
        return std::move(*m_canvas);
    }

private:
    uint16_t nextOpcode()
    {
        if (!m_isVersion2)
            return m_reader.u8();
        // Version 2 opcodes start at even positions, counted from the start of the picture; a
        // padding byte follows operands of odd length.
        m_reader.skip(m_reader.position() % 2);
        return m_reader.u16();
    }

    void perform(uint16_t opcode)
    {
        switch (opcode) {
        case kHeader: return readHeader();
        case kBitsRect:
        case kBitsRegion:
        case kPackBitsRect:
        case kPackBitsRegion:
        case kDirectBitsRect:
        case kDirectBitsRegion: return drawImage(opcode);
        case kCompressedImage:
            throw PictureError(PictureError::Code::UnsupportedFormat, "The PICT holds a compressed image.");
        default: return skipOperands(opcode);
        }
    }

    /// An extended header gives the frame at the picture's own resolution, in which it is drawn.
    void readHeader()
    {
        constexpr int16_t kExtended = -2;
        // The fields read from here on add up to 24 bytes, the 12 words that the high byte of
        // opcode 0x0C00 announces.
        bool const isExtended = m_reader.i16() == kExtended;
        m_reader.skip(10); // reserved, resolution
        PictRect const frame = PictRect::read(m_reader);
        m_reader.skip(4); // reserved
        // Once a canvas exists, its size and offsets rest on `m_frame`, so a later header must not
        // change it. An empty frame is ignored.
        if (isExtended && !m_canvas && frame.width() > 0 && frame.height() > 0)
            m_frame = frame;
    }

    void skipOperands(uint16_t opcode)
    {
        // Patterns are handled before the table because their length depends on their contents;
        // the row that ends at 0x16 then serves only 0x15 and 0x16.
        if (opcode >= kFirstPixelPattern && opcode <= kLastPixelPattern)
            return skipPixelPattern();
        if (opcode >= kFirstSelfSized && opcode <= kLastSelfSized)
            return m_reader.skip((opcode >> 8) * 2);

        // The first row whose `last` is not below the opcode applies: 0x06 finds the row of 0x07
        // and skips 4 bytes. The rows must stay in ascending order, and the final 0xFFFF ensures
        // that one is found.
        Operands const& operands = *std::ranges::lower_bound(kOperands, opcode, {}, &Operands::last);
        m_reader.skip(operands.fixedSize);
        switch (operands.tail) {
        case Operands::None: return;
        case Operands::ByteCounted: return m_reader.skip(m_reader.u8());
        case Operands::WordCounted: return m_reader.skip(m_reader.u16());
        case Operands::LongCounted: return m_reader.skip(m_reader.u32());
        case Operands::Region: return skipRegion();
        }
    }

    /// A region's size counts its own two bytes.
    void skipRegion() { m_reader.skip(std::max<size_t>(m_reader.u16(), 2) - 2); }

    void skipPixelPattern()
    {
        constexpr uint16_t kDithered = 2;
        bool const isDithered = m_reader.u16() == kDithered;
        m_reader.skip(8); // the black-and-white pattern
        // The pixels of a full pattern are decoded and thrown away, which moves the reader past
        // them.
        if (isDithered)
            m_reader.skip(6); // its colour
        else
            PictImage(m_reader, false).readRows(m_reader, true);
    }

    void drawImage(uint16_t opcode)
    {
        bool const isDirect = opcode >= kDirectBitsRect;
        if (isDirect)
            m_reader.skip(4); // base address
        // The reads follow the order of the record, which is image header, rectangles, mode,
        // region and rows, so none may be moved.
        PictImage const image(m_reader, isDirect);
        PictRect const source = PictRect::read(m_reader);
        PictRect const target = PictRect::read(m_reader);
        m_reader.skip(2); // transfer mode
        // The mask region is passed over, so it does not limit what is painted.
        if (opcode == kBitsRegion || opcode == kPackBitsRegion || opcode == kDirectBitsRegion)
            skipRegion();
        draw(image.readRows(m_reader, opcode >= kPackBitsRect), image.bounds(), source, target);
    }

    /// Stretches the part `source` of an image that covers `bounds` over `target`.
    void draw(Bitmap const& image, PictRect const& bounds, PictRect const& source, PictRect const& target)
    {
        // Waiting for the first image lets an extended header replace the frame. What no image
        // covers stays white.
        if (!m_canvas) {
            m_canvas.emplace(m_frame.width(), m_frame.height(), false);
            std::ranges::fill(m_canvas->pixels(), Pixel{0xFF, 0xFF, 0xFF});
        }

        // An empty target gives no rounds, so the divisions by its height and width are never
        // reached with zero.
        for (int32_t y = std::max(target.top, m_frame.top); y < std::min(target.bottom, m_frame.bottom); ++y) {
            // Scaling picks one row without blending: with 5 source rows over 10 target rows, the
            // target row at offset 3 takes source row 3 * 5 / 10 = 1.
            int64_t const imageY =
                source.top - bounds.top + int64_t(y - target.top) * source.height() / target.height();
            if (imageY < 0 || imageY >= image.height())
                continue;
            std::span const from = image.row(static_cast<int32_t>(imageY));
            std::span const to = m_canvas->row(y - m_frame.top);
            for (int32_t x = std::max(target.left, m_frame.left); x < std::min(target.right, m_frame.right); ++x) {
                int64_t const imageX =
                    source.left - bounds.left + int64_t(x - target.left) * source.width() / target.width();
                if (imageX >= 0 && imageX < image.width())
                    to[x - m_frame.left] = from[imageX];
            }
        }
    }

    PictReader m_reader;
    bool m_isVersion2;
    PictRect m_frame{};
    std::optional<Bitmap> m_canvas;
};

// Writing.

constexpr int32_t kMaxWidth = 8191;
constexpr int32_t kMaxHeight = 32767;
constexpr size_t kLongestSegment = 127;
constexpr auto kResolution = static_cast<uint16_t>(PictImage::kOwnResolution);

void putByte(MemorySink& sink, uint8_t byte)
{
    sink.write(&byte, 1);
}

void putWords(MemorySink& sink, std::initializer_list<uint16_t> words)
{
    // PICT numbers are big-endian, whatever the platform.
    for (uint16_t const word : words) {
        putByte(sink, static_cast<uint8_t>(word >> 8));
        putByte(sink, static_cast<uint8_t>(word));
    }
}

void putHeader(MemorySink& sink, uint16_t width, uint16_t height)
{
    // At the largest width, 8191, a row takes 32764 bytes, which stays below the top bit that the
    // flag uses.
    auto const rowField = static_cast<uint16_t>(width * sizeof(Pixel) | PictImage::kPixmapFlag);

    putWords(sink, {0, 0, 0, height, width});          // size and frame
    putWords(sink, {0x0011, 0x02FF});                  // version 2
    // As a signed number 0xFFFE is -2, by which `Player` knows an extended header.
    putWords(sink, {kHeader, 0xFFFE, 0});              // extended header:
    putWords(sink, {0, kResolution, 0, kResolution});  //   resolution
    putWords(sink, {0, 0, height, width});             //   source rectangle
    putWords(sink, {0, 0x001E});                       //   reserved, ending in the default-highlight opcode
    // The region's size of 10 counts itself and the four words of its rectangle.
    putWords(sink, {0x0001, 10, 0, 0, height, width}); // clip region
    putWords(sink, {kDirectBitsRect, 0, 0x00FF});      // direct bits at a token base address:
    putWords(sink, {rowField, 0, 0, height, width});   //   row bytes and bounds
    putWords(sink, {0, 4, 0, 0});                      //   version, packing by component, pack size
    putWords(sink, {0, kResolution, 0, kResolution});  //   resolution
    putWords(sink, {16, 32, 3, 8});                    //   direct pixels of 32 bits, with 3 components of 8
    putWords(sink, {0, 0, 0, 0, 0, 0});                //   plane bytes, colour table, reserved
    putWords(sink, {0, 0, height, width});             //   source rectangle
    putWords(sink, {0, 0, height, width});             //   destination rectangle
    putWords(sink, {0x0040});                          //   dithered copy
}

/// PackBits that looks for a run only at the start of a segment.
void packChannel(std::span<Pixel const> row, uint8_t Pixel::* channel, std::vector<uint8_t>& packed)
{
    while (!row.empty()) {
        auto const segment = row.first(std::min(row.size(), kLongestSegment));
        uint8_t const first = segment.front().*channel;
        auto const runEnd = std::ranges::find_if(segment, [&](Pixel const& pixel) { return pixel.*channel != first; });

        // The values 5 5 5 7 8 8 give a run, 0xFE 5, and then a literal, 2 7 8 8, in which the
        // pair of eights is not noticed.
        if (auto const runLength = runEnd - segment.begin(); runLength > 1) {
            // A segment has at most 127 values, so this count lies between -1 and -126 and never
            // becomes -128, which PackBits reserves.
            packed.push_back(static_cast<uint8_t>(1 - runLength));
            packed.push_back(first);
            row = row.subspan(runLength);
        } else {
            packed.push_back(static_cast<uint8_t>(segment.size() - 1));
            for (Pixel const& pixel : segment)
                packed.push_back(pixel.*channel);
            row = row.subspan(segment.size());
        }
    }
}

} // namespace

bool isPict(Bytes data) noexcept
{
    return findPicture(data).has_value();
}

Bitmap decodePict(Bytes file)
{
    std::optional const picture = findPicture(file);
    if (!picture)
        throw PictureError(PictureError::Code::UnknownFormat, "The data is not a PICT.");
    return Player(*picture).play();
}

MemorySink encodePict(Bitmap const& bitmap)
{
    if (bitmap.width() > kMaxWidth || bitmap.height() > kMaxHeight)
        throw PictureError(PictureError::Code::BadDimensions, "The picture is too large for a PICT.");

    // The 512-byte file header is not written; `findPicture` accepts a picture without it.
    MemorySink sink;
    putHeader(sink, static_cast<uint16_t>(bitmap.width()), static_cast<uint16_t>(bitmap.height()));

    std::vector<uint8_t> packed;
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        packed.clear();
        // Each channel is packed on its own, red first, to match the 3 components in the header;
        // alpha is left out.
        for (auto const channel : {&Pixel::red, &Pixel::green, &Pixel::blue})
            packChannel(bitmap.row(y), channel, packed);

        // The unpacked size decides the width of the count, so it is the same for each row of a
        // picture. Even at the greatest width a packed row fits 16 bits: 3 * (8191 + 65) = 24768
        // bytes.
        if (bitmap.row(y).size_bytes() > PictImage::kLongestRowWithByteCount)
            putWords(sink, {static_cast<uint16_t>(packed.size())});
        else
            putByte(sink, static_cast<uint8_t>(packed.size()));
        sink.write(packed.data(), packed.size());
    }

    // The closing opcode must start at an even position, where `nextOpcode` looks for it.
    if (sink.size() % 2 != 0)
        putByte(sink, 0);
    putWords(sink, {kEndOfPicture});
    return sink;
}

} // namespace platform
