// The column batches' sums, beside the plain loop that a compiler makes of the same sum.

#include "XEB/publ/Sets/simd_batch.h"
#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// 65536 is a multiple of 8, so the null bits fill exactly 8192 bytes.
constexpr uint32_t kValues = 1 << 16;

template <class T>
std::vector<T> random_values()
{
    // The fixed seed gives each benchmark the same sequence in every run.
    std::mt19937 random(1);
    std::vector<T> values(kValues);
    // For a double the division leaves fractions; for an int32_t it truncates, giving 0 to 14285.
    for (T& value : values)
        value = static_cast<T>(random() % 100000) / T{7};
    return values;
}

/// One value in eight is null.
std::vector<uint8_t> some_nulls()
{
    // 0x10 sets bit 4 of each byte, so values 4, 12, 20 and so on are null.
    return std::vector<uint8_t>(kValues / 8, 0x10);
}

void batch_sum_f64(benchmark::State& state)
{
    auto const values = random_values<double>();
    auto const nulls = some_nulls();
    for (auto _ : state)
        benchmark::DoNotOptimize(xeb::simd::SumBatch_f64_to_f64(values.data(), nulls.data(), kValues).value);
}
BENCHMARK(batch_sum_f64);

void batch_sum_s32(benchmark::State& state)
{
    auto const values = random_values<int32_t>();
    auto const nulls = some_nulls();
    for (auto _ : state)
        benchmark::DoNotOptimize(xeb::simd::SumBatch_s32_to_s64(values.data(), nulls.data(), kValues).value);
}
BENCHMARK(batch_sum_s32);

void loop_sum_f64(benchmark::State& state)
{
    auto const values = random_values<double>();
    auto const nulls = some_nulls();
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t i = 0; i < kValues; ++i) {
            // The shift comes before the `&`: value 12 reads byte 1, shifts it by 4 and finds the
            // bit set, so it is left out.
            if (!(nulls[i / 8] >> i % 8 & 1))
                sum += values[i];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(loop_sum_f64);

bench::Comparison const sum_f64("batch_sum_f64", "loop_sum_f64", 1);
// The integer sum is compared with the loop over doubles too, since there is no integer loop here.
bench::Comparison const sum_s32("batch_sum_s32", "loop_sum_f64", 1);

} // namespace
