// The hot path of a signal: one emission reaching ten slots, beside the ten calls made directly.

#include "bench/Comparison.h"
#include "bench/measure.h"
#include "zelk/callables/Signal.h"
#include "zelk/values/Integer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

constexpr int SLOTS = 10;

I_Callable<None> const slot = [](Integer const&) {};

void call_ten_slots(benchmark::State& state)
{
    measure(state, [one = Any(1)] {
        Any result;
        for (int index = 0; index < SLOTS; ++index)
            result = slot(one);
        return result;
    });
}

void emit_to_ten_slots(benchmark::State& state)
{
    Signal const signal;
    for (int index = 0; index < SLOTS; ++index)
        signal.connect(slot);
    measure(state, [&, one = Any(1)] { return signal(one); });
}

BENCHMARK(call_ten_slots);
BENCHMARK(emit_to_ten_slots);

bench::Comparison const ten_slots("emit_to_ten_slots", "call_ten_slots", 3);

} // namespace
