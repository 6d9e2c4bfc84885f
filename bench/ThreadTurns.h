#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

/// Turns of the same work on a benchmark's threads, in lanes of `width` threads: each round has one turn for each lane
/// alone while the others sleep, and then one for all the threads together. The two sides alternate on the same
/// threads, so that each processor and each moment of the machine's load weighs on both alike. A lane of more than one
/// thread is for work that its threads share, such as one thread's making of what another one takes. The turns of a
/// benchmark are shared by all its threads, so only one such benchmark runs at a time, as the bench runs them.
class ThreadTurns {
public:
    /// Each thread makes its own, before the benchmark's loop; the first thread starts the rounds anew. A count of
    /// threads that is no multiple of `width` skips the benchmark.
    explicit ThreadTurns(benchmark::State& state, int64_t width = 1);

    /// One round, of which this thread times its two turns of `work`.
    template <class Work>
    void round(Work const& work)
    {
        beginAlone();
        m_alone.push_back(timed(work));
        endAlone();
        beginTogether();
        m_together.push_back(timed(work));
        endTogether();
        ++m_round;
    }

    /// Gives the benchmark each side's seconds for one of the `units` of work that a turn does, as the counters "alone"
    /// and "together": the middle of this thread's turns, averaged over the threads. A turn in which another process
    /// held the processor moves the middle no more than any other turn does, while a slowdown of most turns moves it.
    void count(benchmark::State& state, double units);

private:
    template <class Work>
    static double timed(Work const& work)
    {
        auto const start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void beginAlone() const;
    void endAlone() const;
    void beginTogether() const;
    void endTogether() const;

    int64_t m_threads;
    int64_t m_width;
    int64_t m_lane;
    int64_t m_round = 0;
    std::vector<double> m_alone;
    std::vector<double> m_together;
};

} // namespace bench
