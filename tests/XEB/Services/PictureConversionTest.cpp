/*
 * Runs the picture conversions on sample files and hand-built bytes, and checks the signature test
 * that names a file's type. Results land in a Block, which owns the memory a conversion hands out,
 * and bytes_of copies them into a string before that memory is freed. Converted pictures are
 * mostly decoded again and compared as rounded colours, so lossy and lossless formats share one
 * expected value. Where the layout itself matters, as for PICT and TIFF, the raw bytes are
 * compared instead.
 */
#include "XEB/publ/Services/PictureConversion.h"

#include "XEB/publ/Services/PictType.h"
#include "XEB/publ/Storage/I_Disk_Location.h"
#include "platform/picture/AnyPicture.h"
#include "platform/picture/Bmp.h"
#include "platform/picture/PictureError.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Bytes.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <functional>

namespace xeb {
namespace {

using namespace std::string_literals;
using platform::Bitmap;
using platform::Pixel;
using test::from_hex;
using testing::HasSubstr;

// The packed rows follow a fixed header of 122 bytes, the last two being the 0040 that
// MacPict.IsExactToTheByte spells out.
constexpr size_t kPictRowsOffset = 122;

/// What a conversion hands out.
struct Block {
    // Conversions hand out memory that is released with std::free, which also accepts the null
    // left when a conversion throws. Pass a Block by reference, since two copies would free the
    // same memory.
    ~Block() { std::free(data); }
    std::string bytes() const { return {data, size}; }

    char* data = nullptr;
    uint32_t size = 0;
};

// Starts the conversion with null data and size 0, so it has to allocate its own result.
std::string bytes_of(std::function<void(Block&)> const& conversion)
{
    Block block;
    conversion(block);
    return block.bytes();
}

std::string sample(std::string const& name)
{
    return test::read_file(PICTURE_SAMPLES "/" + name);
}

Bitmap decoded(std::string const& file)
{
    return platform::decodePicture({reinterpret_cast<uint8_t const*>(file.data()), file.size()});
}

/// The pixels with each channel rounded to off or on, which JPEG keeps for the samples' stripes.
std::vector<Pixel> colours(Bitmap const& bitmap)
{
    // Alpha is read but not carried over, so formats with and without it compare equal.
    std::vector<Pixel> rounded;
    for (auto [blue, green, red, alpha] : bitmap.pixels())
        rounded.push_back({blue > 127, green > 127, red > 127});
    return rounded;
}

// Makes a bitmap one row high with the given bytes as its red channel. Green and blue stay zero,
// so a packed row is red's data followed by two stretches of zeros.
Bitmap red_row(std::string const& reds)
{
    Bitmap bitmap(reds.size(), 1, false);
    for (size_t x = 0; x < reds.size(); ++x)
        bitmap.pixels()[x] = {.red = static_cast<uint8_t>(reds[x])};
    return bitmap;
}

std::string pict_of(Bitmap const& bitmap)
{
    // The extra 1000 bytes leave room for the header, even for a bitmap of one pixel. The returned
    // size then trims the string to what was written.
    std::string pict(1000 + bitmap.pixels().size_bytes(), '\0');
    pict.resize(CreateMacPictFromBmp(bitmap, pict.data(), pict.size()));
    return pict;
}

TEST(PictureType, GoesBySignaturesThatFit)
{
    // Builds a zero-filled file with only the version bytes set. They sit at offset 10, or at 522
    // when the 512-byte file header comes first.
    auto const pict = [](size_t offset, std::string const& version, size_t size) {
        return std::string(size, '\0').replace(offset, version.size(), version);
    };
    // The s suffix keeps zero bytes: without it "II*\0" would be the same three characters as the
    // case above it. The PICT pair with sizes 541 and 540 pins the smallest size that is accepted
    // at offset 522.
    std::pair<std::string, PictType> const cases[] = {
        {"", kPict_Unknown},
        {"B", kPict_Unknown},
        {"BM", kPict_BMP},
        {"BA..", kPict_BMP},
        {"CP", kPict_BMP},
        {"II*", kPict_Unknown},
        {"II*\0"s, kPict_TIFF},
        {"MM\0*"s, kPict_TIFF},
        {"\xFF\xD8\xFF", kPict_JPEG},
        {"\xFF\xD8\0"s, kPict_Unknown},
        {pict(522, "\0\x11\x02\xFF"s, 541), kPict_PICT},
        {pict(522, "\0\x11\x02\xFF"s, 540), kPict_Unknown},
        {pict(10, "\x11\x01\x01\0"s, 541), kPict_PICT},
        {pict(10, "\0\x11\x01"s, 5000), kPict_PICT},
        {sample("colour-palette.png"), kPict_Unknown},
    };
    test::TemporaryFolder const folder;
    for (auto const& [bytes, type] : cases) {
        // Unlike a std::string, the vector has no terminating zero, so a signature check that
        // reads beyond the given size leaves the data.
        std::vector const exact(bytes.begin(), bytes.end());
        EXPECT_EQ(GetPictureType(exact.data(), exact.size()), type) << testing::PrintToString(bytes);
        EXPECT_EQ(GetPictureType(CreateRawLocation(folder.write("picture", bytes).c_str())), type);
    }
    // A file that can't be opened is an error, not a picture of unknown type.
    EXPECT_THROW(GetPictureType(CreateRawLocation((folder / "missing").c_str())), xOSFileError);
}

TEST(PictureConversion, EveryFileFormatConvertsToEveryOther)
{
    // The mono samples show the same stripes, so one decoded file serves as the expected value for
    // every source and target.
    auto const expected = colours(decoded(sample("mono-1.bmp")));
    std::string const pictFile = pict_of(decoded(sample("mono-1.bmp")));
    for (std::string const& file :
         {sample("mono-1.bmp"), sample("mono-grey.jpg"), sample("mono-fax.tiff"), sample("mono-grey.png"), pictFile}) {
        char const* const data = file.data();
        uint32_t const size = file.size();
        std::string const dib =
            bytes_of([&](Block& out) { out.data = static_cast<char*>(ConvertAny2DIB(data, size, out.size)); });
        // A 40-byte header and four bytes per pixel, with no palette. This must stop the test on
        // failure, because decodeDib gets only a pointer and can't tell where the data ends.
        ASSERT_EQ(dib.size(), 40 + 4 * expected.size());
        EXPECT_EQ(colours(platform::decodeDib(dib.data())), expected);

        Bitmap const raw = decoded(file);
        Pixel const* const pixels = raw.pixels().data();
        // Pairs the first two bytes a result must have with the call that makes it. The calls
        // capture locals by reference, so they have to run within this pass of the loop.
        std::pair<char const*, std::function<void(Block&)>> const conversions[] = {
            {"\xFF\xD8", [&](Block& out) { out.data = ConvertAny2JPEG(data, size, 90, out.size); }},
            {"\xFF\xD8", [&](Block& out) { ConvertDIB2JPEG(dib.data(), 90, out.data, out.size); }},
            {"\xFF\xD8", [&](Block& out) { ConvertRAW2JPEG(pixels, raw.width(), raw.height(), out.data, out.size); }},
            {"II", [&](Block& out) { out.data = ConvertAny2TIFF(data, size, out.size); }},
            {"II", [&](Block& out) { ConvertDIB2TIFF(dib.data(), 5, out.data, out.size); }},
            {"II", [&](Block& out) { ConvertRAW2TIFF(pixels, raw.width(), raw.height(), out.data, out.size); }},
            {"BM", [&](Block& out) { out.data = ConvertDIB2BMP(dib.data(), out.size); }},
            {"BM", [&](Block& out) { ConvertRAW2BMP(pixels, raw.width(), raw.height(), out.data, out.size); }},
            {"BM", [&](Block& out) { out.data = ConvertPICT2BMP(pictFile.data(), pictFile.size(), out.size); }},
            {"\0\0", [&](Block& out) { out.data = ConvertAny2PICT(data, size, out.size); }},
            {"\0\0", [&](Block& out) { ConvertDIB2PICT(dib.data(), out.data, out.size); }},
        };
        for (auto const& [signature, conversion] : conversions) {
            std::string const converted = bytes_of(conversion);
            // The length 2 is given explicitly because PICT's signature is two zero bytes, which
            // would otherwise read as an empty string.
            EXPECT_EQ(converted.substr(0, 2), std::string(signature, 2));
            EXPECT_EQ(colours(decoded(converted)), expected);
        }
    }
}

TEST(PictureConversion, TiffHasTheAskedTags)
{
    // The height of 700 is 02BC in hex, so it appears as BC02 in little-endian order and can't be
    // mistaken for the width of 3.
    Bitmap const bitmap(3, 700, false);
    auto const tiff = [&](uint16_t compression) {
        return bytes_of([&](Block& out) { ConvertBmp2TIFF(bitmap, compression, out.data, out.size); });
    };
    // An entry is tag, type, count and value. Tag 0116, the rows per strip, equals the height, so
    // the whole picture is a single strip.
    for (char const* entry : {"0001 0300 01000000 0300", "0101 0300 01000000 BC02", "1601 0300 01000000 BC02",
                              "1C01 0300 01000000 0100", "0301 0300 01000000 0100"})
        EXPECT_THAT(tiff(1), HasSubstr(from_hex(entry))) << entry;
    // Compression 0 and 50 give the same bytes as 1, while 999 is refused. That error arrives as
    // platform's own PictureError, not as the xPictureError of the other conversions.
    EXPECT_EQ(tiff(0), tiff(1));
    EXPECT_EQ(tiff(50), tiff(1));
    EXPECT_THAT(tiff(5), HasSubstr(from_hex("0301 0300 01000000 0500")));
    EXPECT_THROW(tiff(999), platform::PictureError);
}

TEST(PictureConversion, PixMapsAreAlphaRedGreenBlue)
{
    // Raw pixels are blue, green, red, alpha, so 0102FE80 must come back as 80FE0201.
    std::string const raw = from_hex("0102FE80 0102FE81");
    std::string const bmp = bytes_of([&](Block& out) { ConvertRAW2BMP(raw.data(), 1, 2, out.data, out.size); });

    // The call reports width, height and depth but no byte count, so the size is set beforehand: 1
    // x 2 pixels of 4 bytes.
    Block pixmap{.size = 8};
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    ASSERT_TRUE(CreatePixMapFromMemory(bmp.data(), bmp.size(), pixmap.data, width, height, depth));
    EXPECT_EQ(std::tie(width, height, depth), std::tuple(1, 2, 32));
    EXPECT_EQ(pixmap.bytes(), from_hex("80FE0201 81FE0201"));

    auto const jpeg = [&](int32_t bits) {
        return bytes_of([&](Block& out) { ConvertPixMap2JPEG(pixmap.data, 1, 2, bits, 90, out.data, out.size); });
    };
    EXPECT_THAT(colours(decoded(jpeg(32))), testing::Each(Pixel{.red = true}));
    EXPECT_EQ(test::thrown_code<xPictureError>([&] { jpeg(16); }), 0x65501u);
}

TEST(MacPict, IsExactToTheByte)
{
    Bitmap bitmap(4, 2, false);
    // The channels are chosen to pack differently: red gives two runs of two, green one run of
    // four, and blue four differing bytes that stay literal.
    for (uint8_t x = 0; x < 4; ++x) {
        bitmap.row(0)[x] = {uint8_t(0x10 * x), 0x00, uint8_t(x < 2 ? 0x80 : 0x40)};
        bitmap.row(1)[x] = {uint8_t(0x10 * x), 0x20, uint8_t(x < 2 ? 0x80 : 0x40)};
    }
    std::string const frame = " 0000 0000 0002 0004 ";
    // The first row packs to 0B, or 11, bytes: FF80 and FF40 are runs of 257 - 255 = 2, FD00 is a
    // run of four, and 03 announces four literal bytes. Red comes first, then green, then blue.
    EXPECT_EQ(pict_of(bitmap),
              from_hex("0000" + frame + "0011 02FF 0C00 FFFE 0000 00000048 00000048" + frame + "0000 001E 0001 000A" +
                       frame + "009A 000000FF 8010" + frame +
                       "0000 0004 00000000 00000048 00000048 0010 0020 0003 0008" + "00000000 00000000 00000000" +
                       frame + frame + "0040" + "0B FF80 FF40 FD00 0300102030  0B FF80 FF40 FD20 0300102030  00FF"));
}

TEST(MacPict, PacksRowsInSegmentsAndDecodesBack)
{
    std::string ramp;
    for (char value = 0; value < 100; ++value)
        ramp += value;
    // A row of 62 pixels takes 248 bytes unpacked and has a one-byte count; 63 pixels take 252 and
    // need two. Runs stop at 127, so 200 equal bytes become 127 + 73 (82, B8). A lone pair inside
    // a literal stretch stays literal, as in 01020203. A zero byte pads the rows when their total
    // is odd, so that the closing 00FF starts at an even offset.
    std::pair<std::string, std::string> const cases[] = {
        {from_hex("07"), from_hex("06 0007 0000 0000  00")},
        {from_hex("01020203"), from_hex("09 0301020203 FD00 FD00")},
        {from_hex("010102"), from_hex("08 FF01 0002 FE00 FE00  00")},
        {std::string(62, 'a'), from_hex("06 C361 C300 C300  00")},
        {std::string(63, 'a'), from_hex("0006 C261 C200 C200")},
        {std::string(200, 'x') + ramp,
         from_hex("0075 8278 B878 63") + ramp + from_hex("8200 8200 D300 8200 8200 D300  00")},
    };
    for (auto const& [reds, rows] : cases) {
        Bitmap const bitmap = red_row(reds);
        std::string const pict = pict_of(bitmap);
        EXPECT_EQ(pict.substr(kPictRowsOffset), rows + from_hex("00FF"));
        // The picture has to decode both bare and behind a 512-byte file header.
        for (std::string const& file : {pict, std::string(512, '\0') + pict})
            EXPECT_TRUE(std::ranges::equal(decoded(file).pixels(), bitmap.pixels())) << reds.size();
    }
}

TEST(MacPict, NeverOverrunsTheCallersBuffer)
{
    platform::MemorySink const dib = platform::encodeDib(red_row("a"));
    std::string buffer(200, '#');
    char* data = buffer.data();

    // One byte short: the header takes 122 bytes, the row 7, its padding 1 and the end mark 2,
    // which makes 132.
    uint32_t size = 131;
    EXPECT_EQ(CreateMacPictFromDIB(dib.bytes().data(), data, size), 0u);
    EXPECT_FALSE(ConvertDIB2PICT(dib.bytes().data(), data, size));
    EXPECT_FALSE(ConvertDIB2PICT(nullptr, data, size));
    // A refused conversion must leave the buffer as it was, with no half-written header.
    EXPECT_EQ(buffer, std::string(200, '#'));

    // The size is the room on the way in and the bytes written on the way out, so it is set anew
    // before the call.
    size = 200;
    EXPECT_TRUE(ConvertDIB2PICT(dib.bytes().data(), data, size));
    EXPECT_EQ(size, 132u);
    EXPECT_EQ(buffer, pict_of(red_row("a")) + std::string(68, '#'));
}

TEST(PictureConversion, FindsAPictureBehindAPrefixOrInsideAPict)
{
    auto const dib = [](std::string const& file) -> std::vector<Pixel> {
        std::vector const exact(file.begin(), file.end());
        // This overload returns null on failure instead of throwing, and reports no size. The
        // Block is there only to free the result.
        Block const block{static_cast<char*>(ConvertAny2DIB(exact.data(), exact.size()))};
        return block.data ? colours(platform::decodeDib(block.data)) : std::vector<Pixel>();
    };
    std::string const jpeg = sample("colour-progressive.jpg");
    std::string const wrapper = std::string(242, '\0').replace(10, 4, from_hex("001102FF"));

    for (std::string const& file : {jpeg, std::string(24, '\0') + jpeg, wrapper + jpeg, sample("colour-4.bmp"),
                                    sample("colour-lzw.tiff"), sample("colour-direct.pict")})
        EXPECT_EQ(dib(file), colours(decoded(jpeg)));
    // The PNG is refused here although the overload that reports a size converts it, so the two
    // don't accept the same formats.
    for (std::string const& file : {""s, "short"s, std::string(25, 'B'), jpeg.substr(0, 300), sample("mono-grey.png")})
        EXPECT_THAT(dib(file), testing::IsEmpty());
}

TEST(PictureConversion, FailuresAreUnsupportedOrCarryTheReason)
{
    std::string const cut = sample("colour-24.bmp").substr(0, 100);
    // A valid 40-byte header for a picture 1 wide and 0 high, with 24 bits per pixel.
    std::string const flatDib = from_hex("28000000 01000000 00000000 0100 1800") + std::string(24, '\0');
    Block out;
    auto const code = [](auto const& conversion) { return test::thrown_code<xPictureError>(conversion); };

    EXPECT_EQ(code([&] { ConvertAny2JPEG("GIF89a", 6, 50, out.size); }), 0x65501u);
    // The same cut BMP is unsupported when passed as a PICT, but is recognised below, where the
    // error tells what is wrong with its data.
    EXPECT_EQ(code([&] { ConvertPICT2BMP(cut.data(), cut.size(), out.size); }), 0x65501u);
    try {
        ConvertAny2TIFF(cut.data(), cut.size(), out.size);
        ADD_FAILURE();
    } catch (xPictureError const& error) {
        EXPECT_EQ(error.get_ErrorCode(), 0x65502u);
        EXPECT_EQ(error.get_Param(1), "The picture's data ends too early.");
    }

    // The sizes must be refused before any pixel is read, as the data holds none. -2 x -2 has a
    // positive product, and 65536 x 16384 pixels of 4 bytes make 2^32, which wraps to 0 in 32
    // bits.
    for (auto size : {std::pair{0, 1}, {1, -1}, {-2, -2}, {65536, 16384}}) {
        EXPECT_EQ(code([&] { ConvertRAW2BMP("", size.first, size.second, out.data, out.size); }), 0x65502u);
        EXPECT_EQ(code([&] { ConvertPixMap2JPEG("", size.first, size.second, 32, 50, out.data, out.size); }), 0x65502u);
    }
    EXPECT_EQ(code([&] { ConvertDIB2BMP(flatDib.data(), out.size); }), 0x65502u);
    // The row size shares a 16-bit field with a flag in the top bit. 8191 pixels take 32764 bytes
    // and fit, while 8192 take 32768, which is that bit. The height has to fit a signed 16-bit
    // number, so it ends at 32767.
    EXPECT_EQ(code([] { pict_of(Bitmap(8192, 1, false)); }), 0x65502u);
    EXPECT_EQ(code([] { pict_of(Bitmap(1, 32768, false)); }), 0x65502u);
    EXPECT_EQ(decoded(pict_of(Bitmap(8191, 1, false))).width(), 8191);
    // The failed calls shared this Block, so none of them left a partial result behind.
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.size, 0u);
}

} // namespace
} // namespace xeb
