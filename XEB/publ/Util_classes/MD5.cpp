/*
 * Computes a text's MD5 digest and writes it as hex digits. GetMD5 hands the text's bytes to
 * Digest, which runs each whole 64-byte block through AddBlock, then pads the rest into one or two
 * final blocks. The four-word state is carried from block to block, so blocks must be added in
 * order. Words are copied to and from memory without byte swaps, which is why the build stops on a
 * big-endian target.
 */
#include "XEB/publ/Util_classes/MD5.h"

#include "XEB/publ/Util_classes/HexText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace xeb {
namespace {

static_assert(std::endian::native == std::endian::little, "MD5 reads and writes little-endian words.");

constexpr size_t kBlockSize = 64;
constexpr size_t kWordsPerBlock = 16;
constexpr size_t kRounds = 4;
constexpr size_t kSteps = kRounds * kWordsPerBlock;

using State = std::array<uint32_t, 4>;
constexpr State kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

/// How a round walks the block's words, and by how much its steps rotate in turn.
struct Round {
    size_t firstWord;
    size_t wordStride;
    std::array<int, 4> rotations;
};

constexpr Round kRoundTable[kRounds] = {
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
};

/// The constant of step n is the first 32 bits of the fraction of |sin(n + 1)|.
std::array<uint32_t, kSteps> MakeStepConstants()
{
    std::array<uint32_t, kSteps> constants;
    for (size_t step = 0; step < kSteps; ++step)
        constants[step] = static_cast<uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(step + 1))), 32));
    return constants;
}

uint32_t Mix(size_t round, uint32_t x, uint32_t y, uint32_t z)
{
    switch (round) {
    case 0: return (x & y) | (~x & z);
    case 1: return (x & z) | (y & ~z);
    case 2: return x ^ y ^ z;
    default: return y ^ (x | ~z);
    }
}

void AddBlock(State& state, char const* block)
{
    static auto const constants = MakeStepConstants();
    uint32_t words[kWordsPerBlock];
    std::memcpy(words, block, kBlockSize);

    auto [a, b, c, d] = state;
    for (size_t step = 0; step < kSteps; ++step) {
        size_t const round = step / kWordsPerBlock;
        auto const& [firstWord, wordStride, rotations] = kRoundTable[round];
        // The step counts on across rounds, yet each round starts at its firstWord, because 16 *
        // wordStride is a multiple of 16: step 16 takes word (1 + 5 * 16) % 16 = 1, and step 17
        // takes word 6.
        uint32_t const word = words[(firstWord + wordStride * step) % kWordsPerBlock];
        uint32_t const sum = a + Mix(round, b, c, d) + word + constants[step];

        // The sum already holds the old a, so a can be overwritten; b must change last, since c
        // takes its old value.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, rotations[step % rotations.size()]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

State Digest(std::string_view bytes)
{
    uint64_t const bitCount = uint64_t{8} * bytes.size();
    State state = kInitialState;
    for (; bytes.size() >= kBlockSize; bytes.remove_prefix(kBlockSize))
        AddBlock(state, bytes.data());

    // The message ends with a one bit and zeros, and the last block with the message's length.
    std::array<char, kBlockSize> block{};
    *std::ranges::copy(bytes, block.begin()).out = '\x80';
    constexpr size_t kLengthOffset = kBlockSize - sizeof bitCount;
    // The end marker takes one byte, so 55 leftover bytes still leave room for the 8-byte length
    // at offset 56, while 56 do not and need a second block.
    if (bytes.size() >= kLengthOffset) {
        AddBlock(state, block.data());
        block = {};
    }
    std::memcpy(block.data() + kLengthOffset, &bitCount, sizeof bitCount);
    AddBlock(state, block.data());
    return state;
}

} // namespace

void GetMD5(String const& text, uint8_t* output)
{
    for (uint8_t const byte : std::bit_cast<std::array<uint8_t, sizeof(State)>>(Digest(text.bytes())))
        output = std::copy_n(sHex[byte], 2, output);
}

} // namespace xeb
