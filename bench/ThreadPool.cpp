// The pool's cost for one call, and the parallel copy beside a copy on one thread.

#include "XEB/publ/Threads/ThreadPool.h"
#include "XEB/publ/Threads/Parallel.h"
#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kCalls = 1000;
constexpr uint64_t kBytes = 256 << 20;

/// A thousand empty calls through four workers, waited for in turn.
void pool_calls(benchmark::State& state)
{
    xeb::ThreadPool pool(4);
    std::vector<std::future<void>> futures(kCalls);
    for (auto _ : state) {
        for (auto& future : futures)
            future = pool.push([] {});
        for (auto& future : futures)
            future.get();
    }
}
BENCHMARK(pool_calls)->UseRealTime();

/// A thousand starts of a thread that does nothing.
void thread_starts(benchmark::State& state)
{
    for (auto _ : state) {
        for (uint32_t call = 0; call < kCalls; ++call)
            std::thread([] {}).join();
    }
}
BENCHMARK(thread_starts)->UseRealTime();

void parallel_copy(benchmark::State& state)
{
    xeb::ThreadPool pool(4);
    xeb::ThreadPool* const before = std::exchange(xeb::gpThreadPool, &pool);
    std::vector<char> const source(kBytes, 'x');
    std::vector<char> target(kBytes);
    for (auto _ : state) {
        xeb::CopyBytes(target.data(), source.data(), kBytes);
        benchmark::ClobberMemory();
    }
    xeb::gpThreadPool = before;
}
BENCHMARK(parallel_copy)->UseRealTime();

void single_copy(benchmark::State& state)
{
    std::vector<char> const source(kBytes, 'x');
    std::vector<char> target(kBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(single_copy)->UseRealTime();

bench::Comparison const calls("pool_calls", "thread_starts", 0.5);
bench::Comparison const copy("parallel_copy", "single_copy", 1);

} // namespace
