/*
 * Turns one bit image of a PICT into a `Bitmap` in two stages that share the object's fields. The
 * constructor consumes the description and rejects impossible pixel sizes, so the row code can
 * rely on the depth. `readRows` must then get the reader standing at the first row; it takes the
 * bytes of each row, expands them with `unpack` where `hasPackedRows` says so, and has
 * `convertRow` turn them into pixels. Data that ends early throws through the bounds checks of
 * `PictReader`.
 */
#include "platform/picture/PictImage.h"

#include <vector>

namespace platform {

namespace {

constexpr uint16_t kRowSizeMask = 0x7FFF;
constexpr uint16_t kDeviceTableFlag = 0x8000;
constexpr size_t kShortestPackedRow = 8;

/// Expands PackBits data whose items are `itemSize` bytes long.
void unpack(Bytes packed, size_t itemSize, std::vector<uint8_t>& row)
{
    constexpr int8_t kNoOperation = -128;

    row.clear();
    for (PictReader reader(packed); !reader.atEnd();) {
        auto const code = static_cast<int8_t>(reader.u8());
        if (code == kNoOperation)
            continue;
        // A code of 0 or more precedes code + 1 literal items; a negative one precedes a single
        // item that stands for 1 - code copies. So FE 05 gives 05 05 05, and 01 0A 0B gives 0A 0B.
        bool const isRun = code < 0;
        Bytes const items = reader.take(isRun ? itemSize : (code + 1) * itemSize);
        for (int repeats = isRun ? 1 - code : 1; repeats > 0; --repeats)
            row.insert(row.end(), items.begin(), items.end());
    }
}

} // namespace

PictImage::PictImage(PictReader& reader, bool isDirect)
{
    uint16_t const rowField = reader.u16();
    m_rowSize = rowField & kRowSizeMask;
    m_bounds = PictRect::read(reader);

    if (isDirect) {
        readPixmapFields(reader);
    } else if (rowField & kPixmapFlag) {
        readPixmapFields(reader);
        readColourTable(reader);
    } else {
        // A bit map brings no colour table, so the entry for 0 bits is made white here; the depth
        // keeps its default of 1.
        m_palette[0] = {0xFF, 0xFF, 0xFF};
    }

    // `convertRow` relies on this check: with fewer than 3 components its unsigned
    // `m_componentCount - 3` would wrap, and `paletteIndex` works for 1, 2, 4 and 8 bits.
    bool const isKnownDirect = m_depth == 16 || (m_depth == 32 && (m_componentCount == 3 || m_componentCount == 4));
    bool const isKnownIndexed = std::has_single_bit(m_depth) && m_depth <= 8;
    if (isDirect ? !isKnownDirect : !isKnownIndexed)
        throwDamagedPicture("A PICT image has an impossible pixel size.");
}

void PictImage::readPixmapFields(PictReader& reader)
{
    reader.skip(2); // version
    m_packing = Packing{reader.u16()};
    reader.skip(4); // pack size
    m_resolution = reader.u32();
    reader.skip(6); // vertical resolution, pixel type
    m_depth = reader.u16();
    m_componentCount = reader.u16();
    reader.skip(14); // component size, plane bytes, table handle, reserved
}

void PictImage::readColourTable(PictReader& reader)
{
    reader.skip(4); // seed
    bool const isInOrder = reader.u16() & kDeviceTableFlag;
    // The field holds the number of the last entry, so 255 means 256 entries. The sum is an int,
    // so 65535 gives 65536 and not 0.
    size_t const count = reader.u16() + 1;
    auto const channel = [&] { return static_cast<uint8_t>(reader.u16() >> 8); };
    for (size_t position = 0; position < count; ++position) {
        size_t const value = reader.u16();
        uint8_t const red = channel();
        uint8_t const green = channel();
        uint8_t const blue = channel();
        // An entry beyond the palette is dropped only after it was read whole, which keeps the
        // reader in step with the data behind the table.
        if (size_t const index = isInOrder ? position : value; index < m_palette.size())
            m_palette[index] = {blue, green, red};
    }
}

bool PictImage::hasPackedRows() const
{
    if (m_depth > 8 && (m_packing == Packing::None || m_packing == Packing::NoPadByte))
        return false;
    // Our own writer packs even the rows that the format leaves plain.
    return m_rowSize >= kShortestPackedRow || (m_packing == Packing::Components && m_resolution == kOwnResolution);
}

Bitmap PictImage::readRows(PictReader& reader, bool mayBePacked) const
{
    Bitmap bitmap(m_bounds.width(), m_bounds.height(), false);
    bool const isPacked = mayBePacked && hasPackedRows();
    std::vector<uint8_t> unpacked;
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        if (isPacked) {
            // The unpacked row size decides: at 250 the count is a byte, at 251 a word.
            size_t const packedSize = m_rowSize > kLongestRowWithByteCount ? reader.u16() : reader.u8();
            unpack(reader.take(packedSize), m_depth == 16 ? 2 : 1, unpacked);
            convertRow(unpacked, true, bitmap.row(y));
        } else {
            // The row size counts four bytes per pixel even where the pad byte is left out: 400
            // stands for 100 pixels in 300 bytes.
            bool const lacksPadByte = m_depth == 32 && m_packing == Packing::NoPadByte;
            convertRow(reader.take(lacksPadByte ? m_rowSize / 4 * 3 : m_rowSize), false, bitmap.row(y));
        }
    }
    return bitmap;
}

void PictImage::convertRow(Bytes row, bool wasPacked, std::span<Pixel> target) const
{
    // A reader of its own confines the row: one too short for the width throws instead of
    // borrowing from the next, and spare bytes at its end are ignored.
    PictReader reader(row);
    size_t const width = target.size();
    if (m_depth <= 8) {
        // Ten pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
        Bytes const indexes = reader.take((width * m_depth + 7) / 8);
        for (size_t x = 0; x < width; ++x)
            target[x] = m_palette[paletteIndex(indexes, x, m_depth)];
    } else if (m_depth == 16) {
        for (Pixel& pixel : target) {
            uint16_t const value = reader.u16();
            pixel = {maskedChannel(value, 0x001F), maskedChannel(value, 0x03E0), maskedChannel(value, 0x7C00)};
        }
    } else if (wasPacked) {
        // Packed 32-bit rows hold one plane per component. With 4 components the extra plane comes
        // first, so a row of 100 pixels skips 100 bytes before red.
        reader.skip((m_componentCount - 3) * width);
        Bytes const red = reader.take(width);
        Bytes const green = reader.take(width);
        Bytes const blue = reader.take(width);
        for (size_t x = 0; x < width; ++x)
            target[x] = {blue[x], green[x], red[x]};
    } else {
        for (Pixel& pixel : target) {
            Bytes const colour = reader.take(m_packing == Packing::NoPadByte ? 3 : 4).last(3);
            pixel = {colour[2], colour[1], colour[0]};
        }
    }
}

} // namespace platform
