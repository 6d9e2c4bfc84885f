#include "XEB/publ/Sets/BitSet.h"
#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kRecords = 10'000'000;

xeb::smart_ptr<xeb::BitSet> half_full_set(uint32_t seed)
{
    std::mt19937 random(seed);
    auto set = xeb::make_smart<xeb::BitSet>(kRecords);
    for (uint32_t i = 0; i < set->get_BytesInArray(); ++i)
        set->get_ArrayPtr()[i] = static_cast<uint8_t>(random());
    set->RefreshCount_1();
    return set;
}

void set_intersection(benchmark::State& state)
{
    auto const left = half_full_set(1);
    auto const right = half_full_set(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(left->Intersection(right)->get_Count());
}
BENCHMARK(set_intersection);

void set_memcpy(benchmark::State& state)
{
    auto const set = half_full_set(1);
    std::vector<uint8_t> copy(set->get_BytesInArray());
    for (auto _ : state) {
        std::memcpy(copy.data(), set->get_ArrayPtr(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(set_memcpy);

bench::Comparison const comparison("set_intersection", "set_memcpy", 8);

} // namespace
