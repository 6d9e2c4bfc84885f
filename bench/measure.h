#pragma once

#include <benchmark/benchmark.h>

namespace bench {

/// Runs `action` once per iteration and keeps its result from being optimised away.
template <class Action>
void measure(benchmark::State& state, Action const& action)
{
    for (auto _ : state) {
        auto result = action();
        benchmark::DoNotOptimize(result);
    }
}

} // namespace bench
