#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

/// The usual baseline of work on a block: one `memcpy` of its `size` bytes into another block, per iteration.
void measure_copy(benchmark::State& state, void const* block, std::size_t size);

} // namespace bench
