// What the built-in containers cost on their hot paths: changing a list, asking its element type, walking and
// indexing a range.

#include "bench/measure.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Range.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

/// Appends until the list holds a thousand items, then starts a new one, so that the list neither grows without bound
/// nor measures only its first growth.
void list_append(benchmark::State& state)
{
    List<Integer> list;
    Any const item = Integer(7);
    int64_t count = 0;
    for (auto _ : state) {
        if (++count % 1000 == 0) {
            state.PauseTiming();
            list = List<Integer>();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(list.append(item));
    }
}

void list_set(benchmark::State& state)
{
    measure(state, [list = List<Integer>{1, 2, 3, 4}, item = Any(Integer(9))] { return list.set(2, item); });
}

void list_elements_type(benchmark::State& state)
{
    measure(state, [list = List<Integer>{1, 2, 3}] { return list.elementsType(); });
}

void loop_over_range(benchmark::State& state)
{
    measure(state, [range = Range(0, 100)] {
        int64_t sum = 0;
        for (Integer const& number : range)
            sum += number.value();
        return sum;
    });
}

void range_at(benchmark::State& state)
{
    measure(state, [range = Range(0, 200, 2)] { return range.at(37); });
}

void range_contains(benchmark::State& state)
{
    measure(state, [range = Range(0, 200, 2), value = Integer(74)] { return range.contains(value); });
}

} // namespace

BENCHMARK(list_append);
BENCHMARK(list_set);
BENCHMARK(list_elements_type);
BENCHMARK(loop_over_range);
BENCHMARK(range_at);
BENCHMARK(range_contains);
