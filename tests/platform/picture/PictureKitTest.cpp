/*
 * Decodes and encodes pictures in several formats and compares them pixel by pixel with bitmaps
 * made in the test. Stored samples are held against the stripes they should show, while
 * handwritten hexadecimal files reach rarer paths and each kind of failure. Small pictures are
 * compared as letters, so that a failed check can be read. The generated pictures and damage come
 * from a generator with its default seed, so each run sees the same ones.
 */
#include "platform/picture/AnyPicture.h"
#include "platform/picture/Bmp.h"
#include "platform/picture/Jpeg.h"
#include "platform/picture/PictureError.h"
#include "platform/picture/Tiff.h"
#include "tests/support/Bytes.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <random>

namespace platform {
namespace {

using Code = PictureError::Code;
using File = std::vector<uint8_t>;
using testing::ElementsAreArray;

// JPEG loses detail, so each channel may differ by up to this much of 255.
constexpr int kJpegTolerance = 6;

File file_of(std::string const& bytes)
{
    return {bytes.begin(), bytes.end()};
}

File hex(std::string_view digits)
{
    return file_of(test::from_hex(digits));
}

// The map sorts the files by name. The damage test draws one random sequence across them, and a
// fixed order keeps it repeatable whatever order the directory gives.
std::map<std::string, File> samples()
{
    std::map<std::string, File> files;
    for (auto const& entry : std::filesystem::directory_iterator(PICTURE_SAMPLES))
        files[entry.path().filename()] = file_of(test::read_file(entry.path()));
    return files;
}

// Draws stripes three pixels wide that shift with each row. In colour, three bits of x / 3 + y
// switch the channels: at x = 7 and y = 3 the sum is 5, binary 101, so bits 2 and 0 are on and bit
// 1 is off. Otherwise bit 0 drives all three, giving black and white.
Bitmap stripes(bool inColour)
{
    Bitmap bitmap(21, 6, false);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            auto const bit = [&](int index) -> uint8_t { return (x / 3 + y) >> (inColour ? index : 0) & 1 ? 255 : 0; };
            bitmap.row(y)[x] = {bit(2), bit(1), bit(0)};
        }
    }
    return bitmap;
}

// Fills all four channels at random, alpha included. The cast needs a pixel of exactly 32 bits.
Bitmap noise(int width, int height)
{
    Bitmap bitmap(width, height, true);
    std::mt19937 random;
    for (Pixel& pixel : bitmap.pixels())
        pixel = std::bit_cast<Pixel>(static_cast<uint32_t>(random()));
    return bitmap;
}

/// The largest difference in any channel.
int distance(Bitmap const& left, Bitmap const& right)
{
    // Bitmaps of different size exceed any tolerance, and the loop below can rely on equal counts.
    if (left.width() != right.width() || left.height() != right.height())
        return INT_MAX;
    int largest = 0;
    for (size_t i = 0; i < left.pixels().size(); ++i) {
        for (auto channel : {&Pixel::blue, &Pixel::green, &Pixel::red, &Pixel::alpha})
            largest = std::max(largest, std::abs(left.pixels()[i].*channel - right.pixels()[i].*channel));
    }
    return largest;
}

/// Bytes from groups of hexadecimal digits.
/// A letter for each pixel, with "/" after each row.
std::string letters(Bitmap const& bitmap)
{
    std::string text;
    for (int y = 0; y < bitmap.height(); ++y) {
        // Red counts 1, green 2 and blue 4, so red with green is 3, the Y. A channel below 255
        // counts as off.
        for (Pixel pixel : bitmap.row(y))
            text += ".RGYBMCW"[(pixel.red == 255) + 2 * (pixel.green == 255) + 4 * (pixel.blue == 255)];
        text += '/';
    }
    return text;
}

// Gives the code of the failure, or nothing if the action succeeds. Each failure must also carry a
// message, and an exception of another type passes through and fails the test.
std::optional<Code> failure_of(auto const& action)
{
    try {
        action();
        return std::nullopt;
    } catch (PictureError const& error) {
        EXPECT_STRNE(error.what(), "");
        return error.code();
    }
}

TEST(PictureKit, DecodesAnotherProgramsFiles)
{
    auto const files = samples();
    ASSERT_FALSE(files.empty());
    for (auto const& [name, file] : files) {
        int const tolerance = name.ends_with(".jpg") ? kJpegTolerance : 0;
        EXPECT_LE(distance(decodePicture(file), stripes(name.starts_with("colour"))), tolerance) << name;
    }
}

TEST(PictureKit, DecodesDibsSizedByTheirHeaders)
{
    std::string const noResolution = " 00000000 00000000 ";
    std::string const redGreenBlue = " 03000000 00000000 0000FF00 00FF0000 FF000000 ";
    struct Case {
        std::string dib;
        char const* expected;
    };
    // The height in the first case is -2, which puts the top row first. In the third, 1B is 00 01
    // 10 11, and index 3 lies beyond a palette of three. In the fourth, the run of nine is cut to
    // the four pixels of the bottom row, the move goes one right and one up from the middle row,
    // and the literal 2, 1, 0 gives BGR.
    for (auto const& [dib, expected] : {
             // Top row first, 5 bits to a channel.
             Case{"28000000 01000000 FEFFFFFF 0100 1000 00000000 00000000" + noResolution +
                      "00000000 00000000 007C0000 1F000000",
                  "R/B/"},
             // Bit fields after the header, with red in the low byte.
             {"28000000 02000000 01000000 0100 2000 03000000 00000000" + noResolution +
                  "00000000 00000000 FF000000 00FF0000 0000FF00 FF000000 00FFFF00",
              "RC/"},
             // Two bits to a pixel, with an index beyond the palette.
             {"28000000 04000000 01000000 0100 0200 00000000 00000000" + noResolution + redGreenBlue + "1B000000",
              "RGB./"},
             // Four-bit runs: an overlong run, an end of line, a move, a literal and the end.
             {"28000000 04000000 03000000 0100 0400 02000000 0E000000" + noResolution + redGreenBlue +
                  "0901 0000 00020101 00032100 0001",
              ".BGR/..../RGRG/"},
         }) {
        // Only an address is passed, so the extent of the data has to follow from the header.
        Bitmap const bitmap = decodeDib(hex(dib).data());
        EXPECT_EQ(letters(bitmap), expected);
        EXPECT_FALSE(bitmap.hasAlpha()) << expected;
        EXPECT_EQ(bitmap.pixels().front().alpha, Pixel::kOpaque) << expected;
    }
}

// In the first picture a set bit is black: A000 begins 1010, hence ".W.W". The second band is two
// pixels wide and drawn over four, so 01 becomes "WW..". No band covers the row between them, and
// it stays white.
TEST(PictureKit, DrawsThePictsBitImagesAndPassesOverTheRest)
{
    // Version 1: a clip, a comment, a text and two black-and-white bands, of which the second is stretched.
    EXPECT_EQ(letters(decodePicture(hex("0000 000A000A000D000E 1101  01 000A 000A000A000D000E  A1 0064 0001 FF"
                                        " 28 00000000 02 9090"
                                        " 90 0002 0000000000010004 0000000000010004 000A000A000B000E 0000 A000"
                                        " 98 0002 0000000000010002 0000000000010002 000C000A000D000E 0000 4000  FF"))),
              ".W.W/WWWW/WW../");

    // Version 2: 16-bit pixels packed by words, then a plain 32-bit row too short to be packed.
    std::string const resolution = " 00000000 00480000 00480000 0010 ";
    // The row is packed in six bytes: FE repeats the word 7C00 three times for red, and 00 takes
    // the one word 001F for blue. The 32-bit pixel is then drawn at row 1, column 1.
    EXPECT_EQ(letters(decodePicture(hex("0000 0000000000020004 0011 02FF"
                                        " 009A 000000FF 8008 0000000000010004 0000 0003" +
                                        resolution +
                                        "0010 0003 0005 00000000 00000000 00000000"
                                        " 0000000000010004 0000000000010004 0000  06 FE7C00 00001F 00"
                                        " 009A 000000FF 8004 0000000000010001 0000 0004" +
                                        resolution +
                                        "0020 0003 0008 00000000 00000000 00000000"
                                        " 0000000000010001 0001000100020002 0000  0000FF00  00FF"))),
              "RRRB/WGWW/");
}

TEST(PictureKit, LosslessEncodersKeepEveryChannel)
{
    constexpr uint16_t kLzw = 5;
    constexpr uint16_t kDeflate = 8;
    constexpr uint16_t kPackBits = 32773;
    // A single pixel is the smallest case, the odd width of 301 needs padded rows in a BMP, and
    // the stripes bring repetition and no alpha.
    for (Bitmap const& bitmap : {noise(1, 1), noise(301, 67), stripes(true)}) {
        EXPECT_EQ(distance(decodePicture(encodeBmp(bitmap).bytes()), bitmap), 0);
        EXPECT_EQ(distance(decodeDib(encodeDib(bitmap).bytes().data()), bitmap), 0);
        for (uint16_t compression : {kTiffUncompressed, kLzw, kDeflate, kPackBits}) {
            Bitmap const decoded = decodePicture(encodeTiff(bitmap, compression).bytes());
            EXPECT_EQ(distance(decoded, bitmap), 0) << compression;
            EXPECT_EQ(decoded.hasAlpha(), bitmap.hasAlpha());
        }
    }
}

TEST(PictureKit, JpegQualityTradesSizeForLikeness)
{
    Bitmap grey = noise(200, 200);
    // Setting three channels also resets the random alpha, which the distance would otherwise
    // count.
    for (Pixel& pixel : grey.pixels())
        pixel = {pixel.red, pixel.red, pixel.red};
    MemorySink const best = encodeJpeg(grey, 100);
    MemorySink const worst = encodeJpeg(grey, 0);

    EXPECT_LE(distance(decodePicture(best.bytes()), grey), kJpegTolerance);
    EXPECT_GT(distance(decodePicture(worst.bytes()), grey), kJpegTolerance);
    EXPECT_LT(worst.size(), best.size() / 4);
    // A quality above 100 works as 100.
    EXPECT_THAT(encodeJpeg(grey, 65535).bytes(), ElementsAreArray(best.bytes()));
}

TEST(PictureKit, SaysWhatKindOfFailureItIs)
{
    std::string const bmp = "424D 00000000 00000000 36000000 28000000 ";
    std::string const rest = " 00000000 00000000 00000000 00000000 00000000 00000000";
    struct Case {
        std::string file;
        Code code;
    };
    // The header and the rest leave four bytes for pixels. That is enough for one 24-bit pixel
    // with its padding, but a width of 2 needs eight, so that file is damaged. The height 00000080
    // is the lowest 32-bit number, which has no positive counterpart.
    for (auto const& [file, code] : {
             Case{"", Code::UnknownFormat},
             {"474946383961", Code::UnknownFormat},
             {"4943 00000000 00000000 00000000", Code::UnsupportedFormat},
             {bmp + "01000000 01000000 0100 1800 04000000" + rest, Code::UnsupportedFormat},
             {bmp + "00000000 01000000 0100 1800 00000000" + rest, Code::BadDimensions},
             {bmp + "FFFFFF7F 00000080 0100 1800 00000000" + rest, Code::BadDimensions},
             {bmp + "02000000 01000000 0100 1800 00000000" + rest, Code::Damaged},
             {"0000 0000000000010001 0011 02FF 00FF", Code::UnsupportedFormat},
             {"0000 0000000000010001 0011 02FF 8200 00000000 00FF", Code::UnsupportedFormat},
         })
        EXPECT_EQ(failure_of([&] { decodePicture(hex(file)); }), code) << file;

    constexpr uint16_t kFax = 4;
    // An unknown compression is refused as unsupported, whereas a known one that cannot take this
    // bitmap fails in the encoder.
    EXPECT_EQ(failure_of([] { encodeTiff(noise(2, 2), 999); }), Code::UnsupportedFormat);
    EXPECT_EQ(failure_of([] { encodeTiff(noise(2, 2), kFax); }), Code::EncoderFailed);
    // JPEG stores its sides in 16 bits, so 70000 is too wide.
    EXPECT_EQ(failure_of([] { encodeJpeg(noise(70000, 1), 50); }), Code::EncoderFailed);
}

TEST(PictureKit, RefusesCutFilesAndSurvivesDamagedOnesInSilence)
{
    // Everything written to stderr from here on is collected, and any of it fails the last check.
    testing::internal::CaptureStderr();
    std::mt19937 random;
    for (auto const& [name, file] : samples()) {
        for (size_t const size : {size_t(5), file.size() / 2, file.size() * 3 / 4}) {
            File const cut(file.begin(), file.begin() + size);
            EXPECT_TRUE(failure_of([&] { decodePicture(cut); })) << name << " cut to " << size;
        }
        for (int round = 0; round < 200; ++round) {
            File damaged = file;
            // One of the low four bits of one byte is flipped. The file may still decode or may
            // fail with a PictureError, so the result is not looked at.
            damaged[random() % file.size()] ^= 1 << random() % 4;
            failure_of([&] { decodePicture(damaged); });
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace platform
