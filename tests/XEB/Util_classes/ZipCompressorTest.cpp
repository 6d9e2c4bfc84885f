/*
 * Drives a compressor through its own buffer: prepare a stream, move the bytes piece by piece,
 * then finalize. Compress and Uncompress are loops over that protocol, and PythonZlib is the peer
 * in another process that the format is checked against. RefusalOf turns a compressor error into
 * its zlib result as text, so the cases compare plain strings: -2 is a stream error, -3 a data
 * error and -5 a buffer error.
 */
#include "XEB/publ/Util_classes/ZipCompressor.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Filter.h"

#include <cstring>

namespace {

using namespace xeb;

std::string SampleText()
{
    // The squares run up to 2999 * 2999 = 8994001, well inside an int, and the text comes to 22537
    // characters, below the capacity of 100000 used further down.
    std::string text;
    for (int number = 0; number < 3000; ++number)
        text += std::to_string(number * number) + ' ';
    return text;
}

std::string Compress(I_Compressor& compressor, std::string_view plain)
{
    std::string packed;
    compressor.PrepareCompress(plain.data(), static_cast<uint32_t>(plain.size()));
    // A full buffer means that more output may wait, so the loop ends at the first count below the
    // buffer size. The starting value merely lets the first pass run. A stream of 14 bytes through
    // a 7-byte buffer takes three calls, giving 7, 7 and 0.
    for (uint32_t count = compressor.get_BufferSize(); count == compressor.get_BufferSize();) {
        count = compressor.Compress();
        packed.append(compressor.get_Buffer(), compressor.get_Buffer() + count);
        compressor.ResetBuffer(true);
    }
    compressor.FinalizeCompress();
    return packed;
}

std::string Uncompress(I_Compressor& compressor, std::string_view packed, uint32_t capacity)
{
    // The stream writes into this string, so it keeps its full size until FinalizeUncompress and
    // is cut to the sum of the reported counts afterwards.
    std::string plain(capacity, '\0');
    std::size_t size = 0;
    compressor.PrepareUncompress(plain.data(), capacity);
    while (!packed.empty()) {
        // The last piece may be shorter than the buffer. With no input the loop is skipped and
        // FinalizeUncompress alone judges the stream.
        std::string_view const piece = packed.substr(0, compressor.get_BufferSize());
        compressor.ResetBuffer(false);
        std::memcpy(compressor.get_Buffer(), piece.data(), piece.size());
        size += compressor.Uncompress(static_cast<uint32_t>(piece.size()));
        packed.remove_prefix(piece.size());
    }
    compressor.FinalizeUncompress();
    return plain.substr(0, size);
}

/// What Python's `zlib.function` makes of `input`.
std::string PythonZlib(std::string const& function, std::string_view input)
{
    return test::filtered(test::python_command("import sys, zlib; sys.stdout.buffer.write(zlib." + function +
                                               "(sys.stdin.buffer.read()))"),
                          input);
}

/// The zlib result that `action` reports.
template <class Action>
String RefusalOf(Action action)
{
    try {
        action();
    } catch (xCompressorError const& error) {
        EXPECT_EQ(error.get_ErrorCode(), 0x86000U);
        return error.get_Param(1);
    }
    return "none";
}

TEST(ZipCompressor, SpeaksTheZlibFormatThroughBuffersOfAnySize)
{
    std::string const text = SampleText();
    std::string const foreign = PythonZlib("compress", text);
    for (uint32_t const bufferSize : {1U, 7U, 100000U}) {
        ZipCompressor compressor(6, bufferSize);
        EXPECT_TRUE(PythonZlib("decompress", Compress(compressor, text)) == text) << bufferSize;
        EXPECT_TRUE(Uncompress(compressor, foreign, 100000) == text) << bufferSize;
    }
}

TEST(ZipCompressor, RefusesBadDataAndCallsOutOfTurn)
{
    std::string const text = SampleText();
    char target[16];
    // zlib knows levels up to 9, so 10 is accepted here and refused when Compress puts it to use.
    // The text and target are declared earlier and thus outlive the compressor, which is destroyed
    // with a stream still open.
    ZipCompressor compressor(10, 8);
    EXPECT_EQ(RefusalOf([&] { Compress(compressor, text); }), "-2");
    EXPECT_EQ(RefusalOf([&] { compressor.Compress(); }), "-2");
    EXPECT_EQ(RefusalOf([&] { Uncompress(compressor, "not zlib", 100); }), "-3");

    compressor.PrepareUncompress(target, sizeof target);
    EXPECT_EQ(RefusalOf([&] { compressor.Uncompress(9); }), "-2");
    EXPECT_EQ(RefusalOf([&] { compressor.Compress(); }), "-2");

    // The stream that is open here ends with the object.
    compressor.put_Level(1);
    compressor.PrepareCompress(text.data(), 100);
}

TEST(ZipCompressor, FinalizingIsRefusedWhereverTheOutputWasCutShort)
{
    constexpr std::string_view kText = "a short text, a short text";
    ZipCompressor roomy(6, 100);
    std::size_t const fullSize = Compress(roomy, kText).size();

    // Compress fills the buffer at each of these sizes, also at the last one, where the stream
    // just fits. The count alone cannot tell a cut stream from a whole one; FinalizeCompress does.
    for (uint32_t bufferSize = 1; bufferSize <= fullSize; ++bufferSize) {
        ZipCompressor compressor(6, bufferSize);
        compressor.PrepareCompress(kText.data(), kText.size());
        EXPECT_EQ(compressor.Compress(), bufferSize);
        EXPECT_EQ(RefusalOf([&] { compressor.FinalizeCompress(); }), bufferSize < fullSize ? "-3" : "none")
            << bufferSize;
    }
}

TEST(ZipCompressor, UncompressingReportsAStreamThatDoesNotEndWithAGoodCheck)
{
    std::string const text = SampleText();
    std::string const packed = PythonZlib("compress", text);
    std::string flipped = packed;
    // A flipped bit in the middle may break the decoding or yield other text with a wrong check,
    // so its case accepts any refusal.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string badCheck = packed;
    // A zlib stream ends with the Adler-32 of the text, so here the text decodes and just the
    // check fails.
    badCheck.back() ^= 0x01;

    struct Case {
        std::string_view stream;
        size_t capacity;
        char const* refusal; ///< null for any
    };
    // -5 stands for a stream that did not reach its end: cut by one byte it lacks part of the
    // check, and a target one byte short has no room for the last character. Spare room in the
    // target is no error.
    for (auto [stream, capacity, refusal] : {Case{packed, text.size(), "none"},
                                             {packed, text.size() + 100, "none"},
                                             {flipped, text.size(), nullptr},
                                             {badCheck, text.size(), "-3"},
                                             {std::string_view(packed).substr(0, packed.size() - 1), text.size(), "-5"},
                                             {std::string_view(packed).substr(0, packed.size() / 2), text.size(), "-5"},
                                             {packed, text.size() - 1, "-5"},
                                             {"", text.size(), "-5"}}) {
        // Fed whole, and in pieces, which the last piece of an unended stream has to tell apart from the middle.
        for (uint32_t const bufferSize : {static_cast<uint32_t>(std::max<size_t>(stream.size(), 1)), 7U}) {
            ZipCompressor compressor(6, bufferSize);
            std::string plain;
            String const outcome =
                RefusalOf([&] { plain = Uncompress(compressor, stream, static_cast<uint32_t>(capacity)); });
            if (refusal) {
                EXPECT_EQ(outcome, refusal) << stream.size() << " bytes into " << capacity << " through " << bufferSize;
            } else {
                EXPECT_NE(outcome, "none") << bufferSize;
            }
            if (outcome == "none") {
                EXPECT_TRUE(plain == text);
            }
            // A refusal is made once: the stream has ended with it.
            EXPECT_EQ(RefusalOf([&] { compressor.FinalizeUncompress(); }), "none");
        }
    }
}

TEST(ZipCompressor, TheBufferOnlyGrowsAndAnOpenStreamFollowsIt)
{
    ZipCompressor compressor(6, 4);
    compressor.put_BufferSize(2);
    EXPECT_EQ(compressor.get_BufferSize(), 4U);

    compressor.PrepareCompress("abc", 3);
    compressor.put_BufferSize(100);
    // The stream of "abc" takes 11 bytes, more than the first buffer of 4, so one Compress
    // delivers it whole only if the open stream uses the grown buffer.
    std::string const packed(compressor.get_Buffer(), compressor.get_Buffer() + compressor.Compress());
    EXPECT_EQ(Uncompress(compressor, packed, 3), "abc");
}

TEST(ZipCompressor, EstimatesTwiceTheInputWithoutOverflow)
{
    ZipCompressor const compressor(6, 1);
    EXPECT_EQ(compressor.EstimateMaxCompressedBytesFor(0), 12U);
    // Twice 1000 plus 13, against 12 for no input. Twice 3000000000 is above UINT32_MAX, so the
    // estimate stops there and does not wrap around.
    EXPECT_EQ(compressor.EstimateMaxCompressedBytesFor(1000), 2013U);
    EXPECT_EQ(compressor.EstimateMaxCompressedBytesFor(3'000'000'000), UINT32_MAX);
}

} // namespace
