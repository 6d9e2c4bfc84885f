/*
 * Times one memcpy per iteration into a buffer allocated beforehand, and keeps the compiler from
 * dropping the copy.
 */
#include "bench/Copying.h"

#include <cstring>
#include <vector>

namespace bench {

void measure_copy(benchmark::State& state, void const* block, std::size_t size)
{
    std::vector<unsigned char> copy(size);
    for (auto _ : state) {
        std::memcpy(copy.data(), block, size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

} // namespace bench
