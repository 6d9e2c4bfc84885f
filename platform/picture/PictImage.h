#pragma once

#include "platform/picture/PictureReader.h"

#include <array>

namespace platform {

using PictReader = PictureReader<std::endian::big>;

struct PictRect {
    static PictRect read(PictReader& reader) { return {reader.i16(), reader.i16(), reader.i16(), reader.i16()}; }

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }

    int32_t top, left, bottom, right;
};

/// A bit image inside a Mac PICT: its description comes first, and its rows some fields later.
class PictImage {
public:
    /// In the row-size field: the image is a pixel map, not a bit map.
    static constexpr uint16_t kPixmapFlag = 0x8000;
    /// A packed row longer than this gives its size in a word, a shorter one in a byte.
    static constexpr size_t kLongestRowWithByteCount = 250;
    /// The mark of our own writer: it gives the resolution as an integer, where others use fixed point.
    static constexpr uint32_t kOwnResolution = 72;

    /// Reads the description, with the colour table unless the pixels are direct.
    PictImage(PictReader& reader, bool isDirect);

    PictRect const& bounds() const { return m_bounds; }

    /// `mayBePacked` is false for the opcodes whose rows are always plain.
    Bitmap readRows(PictReader& reader, bool mayBePacked) const;

private:
    enum class Packing : uint16_t { Default = 0, None = 1, NoPadByte = 2, Words = 3, Components = 4 };

    void readPixmapFields(PictReader& reader);
    void readColourTable(PictReader& reader);
    bool hasPackedRows() const;
    void convertRow(Bytes row, bool wasPacked, std::span<Pixel> target) const;

    size_t m_rowSize = 0;
    PictRect m_bounds{};
    Packing m_packing = Packing::Default;
    uint32_t m_resolution = 0;
    unsigned m_depth = 1;
    unsigned m_componentCount = 1;
    std::array<Pixel, 256> m_palette;
};

} // namespace platform
