// The bit set's whole-vector work, beside a copy of its storage.

#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/BitsIterator_RO.h"
#include "bench/Comparison.h"
#include "bench/Copying.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr uint32_t kRecords = 10'000'000;

// Makes a set in which about half of the bits are 1, the same for the same seed. Callers that need
// two operands pass different seeds, so that the sets differ.
xeb::smart_ptr<xeb::BitSet> half_full_set(uint32_t seed)
{
    std::mt19937 random(seed);
    auto set = xeb::make_smart<xeb::BitSet>(kRecords);
    for (uint32_t i = 0; i < set->get_BytesInArray(); ++i)
        set->get_ArrayPtr()[i] = static_cast<uint8_t>(random());
    // The bytes were written through the raw pointer, past the set's own methods, so the count has
    // to be brought up to date before anyone asks for it.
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

void set_union_in_place(benchmark::State& state)
{
    auto const left = half_full_set(1);
    auto const right = half_full_set(2);
    for (auto _ : state) {
        // After the first round `left` already holds every item of `right`, so later rounds go
        // over the same storage without changing its contents.
        left->UnionInPlace(*right);
        benchmark::DoNotOptimize(left->get_Count());
    }
}
BENCHMARK(set_union_in_place);

void set_recount(benchmark::State& state)
{
    auto const set = half_full_set(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(set->CountBits_1());
}
BENCHMARK(set_recount);

/// One record in a thousand, walked from the first to the last.
void set_sparse_iteration(benchmark::State& state)
{
    xeb::Bits bits(kRecords);
    // Appends 1, 1001, 2001 and so on up to 9999001, which makes 10000 records.
    for (uint32_t record = 1; record <= kRecords; record += 1000)
        bits.Append(record);
    for (auto _ : state) {
        xeb::BitsIterator_RO cursor(bits);
        uint64_t sum = 0;
        // 0 marks the end of the walk, which is possible because the records here start at 1.
        for (uint32_t record = cursor.FirstItem(); record != 0; record = cursor.NextItem())
            sum += record;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(set_sparse_iteration);

void set_memcpy(benchmark::State& state)
{
    auto const set = half_full_set(1);
    bench::measure_copy(state, set->get_ArrayPtr(), set->get_BytesInArray());
}
BENCHMARK(set_memcpy);

bench::Comparison const intersection("set_intersection", "set_memcpy", 8, "set_intersection");
bench::Comparison const union_in_place("set_union_in_place", "set_memcpy", 8);
bench::Comparison const recount("set_recount", "set_memcpy", 4);
// The copied set is half full and the walked one sparse, but both are made for `kRecords` records.
bench::Comparison const sparse_iteration("set_sparse_iteration", "set_memcpy", 6);

} // namespace
