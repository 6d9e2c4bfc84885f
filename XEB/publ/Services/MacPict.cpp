#include "XEB/publ/Services/MacPict.h"

#include "platform/picture/PictureError.h"

#include <algorithm>
#include <vector>

namespace xeb::internal {

namespace {

using platform::Bitmap;
using platform::MemorySink;
using platform::Pixel;

constexpr int32_t kMaxWidth = 8191;
constexpr int32_t kMaxHeight = 32767;
constexpr uint16_t kPixmapFlag = 0x8000;
constexpr size_t kLongestRowWithByteCount = 250;
constexpr size_t kLongestSegment = 127;
constexpr uint16_t kEndOfPicture = 0x00FF;

/// Stored pictures have it as an integer, where the format asks for fixed point.
constexpr uint16_t kResolution = 72;

void PutByte(MemorySink& sink, uint8_t byte)
{
    sink.write(&byte, 1);
}

void PutWords(MemorySink& sink, std::initializer_list<uint16_t> words)
{
    for (uint16_t const word : words) {
        PutByte(sink, static_cast<uint8_t>(word >> 8));
        PutByte(sink, static_cast<uint8_t>(word));
    }
}

void PutHeader(MemorySink& sink, uint16_t width, uint16_t height)
{
    auto const rowField = static_cast<uint16_t>(width * sizeof(Pixel) | kPixmapFlag);

    PutWords(sink, {0, 0, 0, height, width});          // size and frame
    PutWords(sink, {0x0011, 0x02FF});                  // version 2
    PutWords(sink, {0x0C00, 0xFFFE, 0});               // extended header:
    PutWords(sink, {0, kResolution, 0, kResolution});  //   resolution
    PutWords(sink, {0, 0, height, width});             //   source rectangle
    PutWords(sink, {0, 0x001E});                       //   reserved, ending in the default-highlight opcode
    PutWords(sink, {0x0001, 10, 0, 0, height, width}); // clip region
    PutWords(sink, {0x009A, 0, 0x00FF});               // direct bits at a token base address:
    PutWords(sink, {rowField, 0, 0, height, width});   //   row bytes and bounds
    PutWords(sink, {0, 4, 0, 0});                      //   version, packing by component, pack size
    PutWords(sink, {0, kResolution, 0, kResolution});  //   resolution
    PutWords(sink, {16, 32, 3, 8});                    //   direct pixels of 32 bits, with 3 components of 8
    PutWords(sink, {0, 0, 0, 0, 0, 0});                //   plane bytes, colour table, reserved
    PutWords(sink, {0, 0, height, width});             //   source rectangle
    PutWords(sink, {0, 0, height, width});             //   destination rectangle
    PutWords(sink, {0x0040});                          //   dithered copy
}

/// PackBits that looks for a run only at the start of a segment.
void PackChannel(std::span<Pixel const> row, uint8_t Pixel::* channel, std::vector<uint8_t>& packed)
{
    while (!row.empty()) {
        auto const segment = row.first(std::min(row.size(), kLongestSegment));
        uint8_t const first = segment.front().*channel;
        auto const runEnd = std::ranges::find_if(segment, [&](Pixel const& pixel) { return pixel.*channel != first; });

        if (auto const runLength = runEnd - segment.begin(); runLength > 1) {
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

MemorySink EncodeMacPict(Bitmap const& bitmap)
{
    if (bitmap.width() > kMaxWidth || bitmap.height() > kMaxHeight)
        throw platform::PictureError(platform::PictureError::Code::BadDimensions,
                                     "The picture is too large for a PICT.");

    MemorySink sink;
    PutHeader(sink, static_cast<uint16_t>(bitmap.width()), static_cast<uint16_t>(bitmap.height()));

    std::vector<uint8_t> packed;
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        packed.clear();
        for (auto const channel : {&Pixel::red, &Pixel::green, &Pixel::blue})
            PackChannel(bitmap.row(y), channel, packed);

        if (bitmap.row(y).size_bytes() > kLongestRowWithByteCount)
            PutWords(sink, {static_cast<uint16_t>(packed.size())});
        else
            PutByte(sink, static_cast<uint8_t>(packed.size()));
        sink.write(packed.data(), packed.size());
    }

    if (sink.size() % 2 != 0)
        PutByte(sink, 0);
    PutWords(sink, {kEndOfPicture});
    return sink;
}

} // namespace xeb::internal
