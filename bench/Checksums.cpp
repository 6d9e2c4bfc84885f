// Checksums and variable-length numbers, beside a copy of the same bytes.

#include "XEB/publ/Util_classes/CRC32.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "bench/Comparison.h"
#include "bench/Copying.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// 1 << 20 is 1,048,576 bytes, the size of the random block and also of the buffer that the round
// trips write into.
constexpr uint32_t kBytes = 1 << 20;
// Dividing by the longest encoding means that the numbers fit in kBytes even if each one takes the
// maximum. The eight-byte form fits too as long as that maximum is at least eight.
constexpr uint32_t kNumbers = kBytes / xeb::kMaxVarIntLength;

std::vector<unsigned char> random_bytes()
{
    // The fixed seed gives crc32 and bytes_memcpy equal blocks, in this run and the next.
    std::mt19937 random(1);
    std::vector<unsigned char> bytes(kBytes);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

void crc32(benchmark::State& state)
{
    auto const bytes = random_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(xeb::CRC32(bytes.data(), kBytes));
}
BENCHMARK(crc32);

std::vector<uint64_t> numbers_of_every_length()
{
    std::mt19937_64 random(2);
    std::vector<uint64_t> numbers(kNumbers);
    // The shift of 0 to 63 spreads the bit lengths; unshifted, nearly all numbers would need the
    // longest encodings. A shift of 60, for example, leaves a number from 0 to 15.
    for (uint64_t& number : numbers)
        number = random() >> (random() % 64);
    return numbers;
}

/// Numbers of every length, written one after another by `put` and read back by `get`, which answer the bytes
/// that they moved.
template <class Put, class Get>
void round_trip(benchmark::State& state, Put put, Get get)
{
    auto const numbers = numbers_of_every_length();
    std::vector<unsigned char> bytes(kBytes);
    for (auto _ : state) {
        unsigned char* target = bytes.data();
        for (uint64_t const number : numbers) {
            target += put(target, number);
            // Makes the compiler assume that the bytes just written are read, so it cannot merge
            // or drop the stores.
            benchmark::ClobberMemory();
        }
        uint64_t sum = 0;
        // The loop ends only when source lands exactly on target, so get must answer the same
        // length for each number that put answered.
        for (unsigned char const* source = bytes.data(); source != target;) {
            uint64_t number;
            source += get(source, &number);
            sum += number;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void varint_round_trip(benchmark::State& state)
{
    round_trip(state, xeb::PutVarInt64, xeb::GetVarInt64);
}
BENCHMARK(varint_round_trip);

/// The same numbers in eight bytes each.
void fixed_round_trip(benchmark::State& state)
{
    round_trip(
        state,
        [](unsigned char* target, uint64_t number) {
            std::memcpy(target, &number, sizeof number);
            return sizeof number;
        },
        [](unsigned char const* source, uint64_t* number) {
            std::memcpy(number, source, sizeof *number);
            return sizeof *number;
        });
}
BENCHMARK(fixed_round_trip);

void bytes_memcpy(benchmark::State& state)
{
    auto const bytes = random_bytes();
    bench::measure_copy(state, bytes.data(), bytes.size());
}
BENCHMARK(bytes_memcpy);

bench::Comparison const checksum("crc32", "bytes_memcpy", 24);
bench::Comparison const varints("varint_round_trip", "fixed_round_trip", 48);

} // namespace
