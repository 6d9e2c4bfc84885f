// Making a kernel value of a list is linear: an item of a long list costs about as much as one of many short lists.

#include "XEB/publ/Core/Loader.h"
#include "bench/Comparison.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/collections/List.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace zelk;

constexpr int64_t kItems = 100'000;
constexpr int64_t kShortList = 1'000;

void lists_to_arrays(benchmark::State& state, int64_t perList)
{
    xeb::Init_BrindorDlls(false);
    List<Any> list;
    for (int64_t item = 0; item < perList; ++item)
        list.append(item % 2 ? Any(item) : Any("text"));
    for (auto _ : state) {
        for (int64_t done = 0; done < kItems; done += perList) {
            auto const array = brindor::ValueArray::tryFrom(list);
            if (!array.has_value() || array.unwrap().length() != perList)
                throw std::runtime_error("the list has no kernel form");
            benchmark::DoNotOptimize(array.unwrap().getValuePtr()->get_ByteLength());
        }
    }
}

BENCHMARK_CAPTURE(lists_to_arrays, whole, kItems)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lists_to_arrays, in_pieces, kShortList)->Unit(benchmark::kMillisecond);
bench::Comparison const linearGrowth("lists_to_arrays/whole", "lists_to_arrays/in_pieces", 2);

} // namespace
