/*
 * Checks checksums, a hash, a random generator and variable-length integers against fixed values
 * and independent references. The CRC is compared with a bitwise computation and with the checksum
 * bzip2 stores in its own output. The hash and the generator keep state between calls, so their
 * tests reuse one object to show when that state starts afresh.
 */
#include "XEB/publ/Util_classes/CRC32.h"
#include "XEB/publ/Util_classes/MurMurHash.h"
#include "XEB/publ/Util_classes/Random.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Filter.h"

#include <string_view>
#include <vector>

namespace {

using namespace xeb;

constexpr std::string_view kSentence = "The quick brown fox jumps over the lazy dog";

// Reference CRC, most significant bit first: each byte enters at the top of the register, and the
// polynomial is applied when a 1 is shifted out. Empty input gives ~~0, which is 0.
uint32_t CrcBitByBit(std::string_view bytes)
{
    uint32_t crc = ~0U;
    for (char const byte : bytes) {
        crc ^= uint32_t{static_cast<unsigned char>(byte)} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ (crc >> 31 ? 0x04C11DB7 : 0);
    }
    return ~crc;
}

TEST(CRC32, IsTheBlockChecksumOfBzip2)
{
    EXPECT_EQ(CRC32(nullptr, 0), 0U);
    EXPECT_EQ(CRC32("123456789", 9), 0xFC891918);
    EXPECT_EQ(CRC32(kSentence.data(), kSentence.size()), 0x459DEE61U);

    std::string bytes;
    for (uint32_t length = 1; length <= 40; ++length) {
        // Multiples of 73 soon pass 0x7F (2 * 73 is 0x92), so bytes that are negative as signed
        // char are covered.
        bytes += static_cast<char>(length * 73);
        EXPECT_EQ(CRC32(bytes.data(), length), CrcBitByBit(bytes)) << length;
    }

    // bzip2 stores the checksum of a block, most significant byte first, in bytes 10 to 13 of its output.
    std::string const runs = std::string(300, 'r') + kSentence.data() + std::string(5, '\0');
    // These samples fit into one bzip2 block, so the first block's checksum covers the whole
    // input.
    for (std::string const& sample : {std::string(kSentence), std::string("x"), bytes, runs}) {
        std::string const packed = test::filtered("bzip2 -c", sample);
        ASSERT_GE(packed.size(), 14U);
        uint32_t blockChecksum = 0;
        for (int index = 10; index < 14; ++index)
            blockChecksum = blockChecksum << 8 | static_cast<unsigned char>(packed[index]);
        EXPECT_EQ(CRC32(sample.data(), static_cast<uint32_t>(sample.size())), blockChecksum) << sample;
    }
}

TEST(MurMurHash, DoesNotDependOnHowTheInputIsSplit)
{
    constexpr uint32_t kExpected = 0x53E1B5E5;
    constexpr int32_t kLength = kSentence.size();
    MurMurHash hash;
    // Calculate also resets the hash, so one object serves every split. Splits 0 and kLength add
    // an empty piece.
    for (int32_t split = 0; split <= kLength; ++split) {
        hash.Add(kSentence.data(), split);
        hash.Add(kSentence.data() + split, kLength - split);
        EXPECT_EQ(hash.Calculate(), kExpected) << split;
    }
    EXPECT_EQ(hash.Calculate(), 0U);
    EXPECT_EQ(GetMurMurHash(String(kSentence)), kExpected);

    // The expected hash for these two UTF-16 units covers two UTF-8 bytes, the C3 A9 of é.
    hash.Add("\xC3\xA9", 2);
    EXPECT_EQ(GetMurMurHash(u"éa"), hash.Calculate());
}

TEST(Random, RepeatsItsSequenceAndStaysBelowOne)
{
    Random random;
    for (int round = 0; round < 2; ++round) {
        for (double const numerator : {0, 33, 198})
            EXPECT_EQ(random.Value(), numerator / 1073741823.0);
        // These two seeds bring back the state of a newly built generator, so round two draws the
        // same numbers.
        random.Init(0x3FFFFFFF, 0);
    }

    // The draws after a plain Init are not fixed here, so only their range and mean are checked.
    random.Init();
    double sum = 0;
    for (int draw = 0; draw < 10000; ++draw) {
        double const value = random.Value();
        ASSERT_TRUE(value >= 0 && value < 1) << value;
        sum += value;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.05);
}

TEST(VarInt, HasItsFixedForms)
{
    using Bytes = std::vector<unsigned char>;
    struct Case {
        uint64_t value;
        Bytes bytes;
    };
    // Groups of seven bits, highest first, with the top bit set when another byte follows: 300 is
    // 2 * 128 + 44, hence 82 2C. A ninth byte carries eight full bits.
    for (auto const& [value, bytes] : {Case{0, {0}},
                                       {127, {0x7F}},
                                       {128, {0x81, 0}},
                                       {300, {0x82, 0x2C}},
                                       {16383, {0xFF, 0x7F}},
                                       {16384, {0x81, 0x80, 0}},
                                       {0xFFFFFFFF, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
                                       {1ULL << 56, {0x80, 0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0}},
                                       {UINT64_MAX, Bytes(9, 0xFF)}}) {
        unsigned char written[kMaxVarIntLength];
        EXPECT_EQ(Bytes(written, written + PutVarInt64(written, value)), bytes) << value;
    }
}

TEST(VarInt, ReadsBackOnBothSidesOfEveryPowerOfTwo)
{
    for (int bit = 0; bit < 64; ++bit) {
        for (uint64_t const value : {(1ULL << bit) - 1, 1ULL << bit}) {
            unsigned char bytes[kMaxVarIntLength];
            int const length = PutVarInt64(bytes, value);
            uint64_t wide = 0;
            uint32_t narrow = 0;
            EXPECT_EQ(GetVarInt64(bytes, &wide), length);
            EXPECT_EQ(GetVarInt32_(bytes, &narrow), length);
            EXPECT_EQ(wide, value);
            // The 32-bit reader saturates but still returns the full length: 2^32 takes five bytes
            // and reads as UINT32_MAX.
            EXPECT_EQ(narrow, std::min<uint64_t>(value, UINT32_MAX));
        }
    }
}

} // namespace
