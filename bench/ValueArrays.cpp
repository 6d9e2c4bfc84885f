// Filling an array is linear: an item of a large array costs about as much as one of many small arrays.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/Value_Array.h"
#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xeb;

constexpr uint32_t kItems = 100'000;
constexpr uint32_t kSmallArray = 1'000;

void fill_arrays(benchmark::State& state, uint32_t perArray)
{
    Init_BrindorDlls(false);
    smart_ptr<I_Value> const item = toValue_long(7);
    for (auto _ : state) {
        for (uint32_t done = 0; done < kItems; done += perArray) {
            Value_Array array(TypeCode::kLong, perArray);
            for (uint32_t position = 1; position <= perArray; ++position)
                array.put_ValueAt(position, item);
            benchmark::DoNotOptimize(array.get_ByteLength());
        }
    }
}

BENCHMARK_CAPTURE(fill_arrays, whole, kItems);
BENCHMARK_CAPTURE(fill_arrays, in_pieces, kSmallArray);
bench::Comparison const linearGrowth("fill_arrays/whole", "fill_arrays/in_pieces", 2);

} // namespace
