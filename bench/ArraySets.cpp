// The array set's appending, searching and merging, beside a copy of its items.

#include "XEB/publ/Sets/ArraySet.h"
#include "bench/Comparison.h"
#include "bench/Copying.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint32_t kItems = 1'000'000;

/// Every `step`-th record number from `first`, sorted.
xeb::smart_ptr<xeb::ArraySet> every(uint32_t first, uint32_t step)
{
    auto set = xeb::make_smart<xeb::ArraySet>(kItems);
    for (uint32_t index = 0; index < kItems; ++index)
        set->Append(first + index * step);
    return set;
}

/// Appending into room that the set already has; growing costs the system's fresh pages besides.
void array_append(benchmark::State& state)
{
    xeb::ArraySet set(kItems);
    for (auto _ : state) {
        set.SetItemsCount(0);
        for (uint32_t item = 1; item <= kItems; ++item)
            set.Append(item);
        benchmark::DoNotOptimize(set.get_Count());
    }
}
BENCHMARK(array_append);

void vector_push_back(benchmark::State& state)
{
    std::vector<uint32_t> items;
    items.reserve(kItems);
    for (auto _ : state) {
        items.clear();
        for (uint32_t item = 1; item <= kItems; ++item) {
            items.push_back(item);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(vector_push_back);

/// A thousand searches of a sorted set, which halves its window.
void array_sorted_search(benchmark::State& state)
{
    auto const set = every(1, 3);
    for (auto _ : state) {
        uint32_t found = 0;
        for (uint32_t item = 1; item <= 3 * kItems; item += 3 * kItems / 1000)
            found += set->Include(item);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(array_sorted_search);

/// One search of an unsorted set, which reads every item.
void array_unsorted_search(benchmark::State& state)
{
    auto const set = every(1, 3);
    set->Append(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(set->FindItem_NotSorted(0));
}
BENCHMARK(array_unsorted_search);

void array_merge(benchmark::State& state)
{
    auto const left = every(1, 2);
    auto const right = every(1, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(left->UnionWithArraySet(right.get())->get_Count());
}
BENCHMARK(array_merge);

void array_memcpy(benchmark::State& state)
{
    auto const set = every(1, 2);
    bench::measure_copy(state, set->begin(), set->get_Count() * sizeof(uint32_t));
}
BENCHMARK(array_memcpy);

bench::Comparison const append("array_append", "vector_push_back", 4);
bench::Comparison const sorted_search("array_sorted_search", "array_memcpy", 1);
bench::Comparison const unsorted_search("array_unsorted_search", "array_memcpy", 2);
bench::Comparison const merge("array_merge", "array_memcpy", 16);

} // namespace
