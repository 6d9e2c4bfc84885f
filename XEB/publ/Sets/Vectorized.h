#pragma once

namespace xeb::details {

/// Compiles `loop`, and everything it calls, a second time for processors with 256-bit vectors.
template <class Loop>
[[gnu::target("avx2,bmi,popcnt"), gnu::flatten]] auto RunWithAvx2(Loop loop)
{
    return loop();
}

/// Runs `loop` with the widest instructions of this processor. The loop is plain C++ over a fixed
/// number of lanes, which the compiler turns into vector code; its result is the same everywhere.
template <class Loop>
auto Vectorized(Loop loop)
{
    bool const hasAvx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    return hasAvx2 ? RunWithAvx2(loop) : loop();
}

} // namespace xeb::details
