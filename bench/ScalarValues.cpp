// The hot paths of the scalar values: arithmetic by name, and the codecs, splits and joins of byte arrays against a
// plain copy of the same bytes.

#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "zelk/collections/List.h"
#include "zelk/modules/method_access.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace zelk;

constexpr size_t kBytes = 64 * 1024;

/// Random bytes with a comma, on average, every sixteenth byte.
ByteArray sample_bytes()
{
    std::mt19937 random(3);
    std::string bytes(kBytes, '\0');
    for (char& byte : bytes)
        byte = random() % 16 == 0 ? ',' : static_cast<char>('a' + random() % 26);
    return ByteArray(bytes);
}

void integer_add_by_name(benchmark::State& state)
{
    Integer const self = 1000;
    Any const other = 7;
    for (auto _ : state)
        benchmark::DoNotOptimize(call_method(self, "__add__", other));
}

void small_integer(benchmark::State& state)
{
    int64_t value = 0;
    for (auto _ : state) {
        Integer const small(value++ & 0x7F);
        benchmark::DoNotOptimize(small);
    }
}

void byte_array_copy(benchmark::State& state)
{
    ByteArray const bytes = sample_bytes();
    std::vector<char> copy(kBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.asChars(), kBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

template <class Operation>
void on_bytes(benchmark::State& state, Operation const& operation)
{
    ByteArray const bytes = sample_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(operation(bytes));
}

void bytes_to_base64(benchmark::State& state)
{
    on_bytes(state, [](ByteArray const& bytes) { return bytes.toBase64(); });
}

void bytes_from_base64(benchmark::State& state)
{
    ByteArray const text = sample_bytes().toBase64().toUtf8();
    on_bytes(state, [&](ByteArray const&) { return ByteArray::fromBase64(text); });
}

void bytes_to_hex(benchmark::State& state)
{
    on_bytes(state, [](ByteArray const& bytes) { return bytes.toHex(); });
}

void bytes_from_hex(benchmark::State& state)
{
    ByteArray const text = sample_bytes().sliced(0, kBytes / 2).toHex().toUtf8();
    on_bytes(state, [&](ByteArray const&) { return ByteArray::fromHex(text); });
}

void bytes_split(benchmark::State& state)
{
    on_bytes(state, [](ByteArray const& bytes) { return bytes.split(','); });
}

void bytes_join(benchmark::State& state)
{
    auto const parts = I_Iterable<Union<UInt8, ByteArray>>::cast(sample_bytes().split(',')).unwrap();
    ByteArray const separator = ByteArray(",");
    on_bytes(state, [&](ByteArray const&) { return separator.join(parts); });
}

BENCHMARK(integer_add_by_name);
bench::CPythonPeer const addition("integer_add_by_name", "a = 1000\nb = 7", "a.__add__(b)");
BENCHMARK(small_integer);
BENCHMARK(byte_array_copy);
BENCHMARK(bytes_to_base64);
BENCHMARK(bytes_from_base64);
BENCHMARK(bytes_to_hex);
BENCHMARK(bytes_from_hex);
BENCHMARK(bytes_split);
BENCHMARK(bytes_join);

// Neither integer row takes an atomic write: each is held to CPython doing the same work in the same run, with the
// time that its target in units meant on this machine.
bench::Comparison const comparisons[] = {
    {"integer_add_by_name", "cpython_integer_add_by_name", 1},
    {"small_integer", "cpython_small_integer", 1.5},
    {"bytes_to_base64", "byte_array_copy", 70},
    {"bytes_from_base64", "byte_array_copy", 120},
    {"bytes_to_hex", "byte_array_copy", 60},
    {"bytes_from_hex", "byte_array_copy", 150},
    {"bytes_split", "byte_array_copy", 250},
    {"bytes_join", "byte_array_copy", 300},
};

} // namespace
