#include "bench/ThreadTurns.h"

#include <algorithm>
#include <atomic>

namespace bench {
namespace {

/// Where the threads are in their rounds: `turn` counts the turns of every round, and the other two count the threads
/// that have started and finished a turn, over all the turns so far. Each thread takes part in one lone turn and in the
/// common turn of each round, so that after a round each count has grown by twice the threads.
struct shared_rounds {
    std::atomic<int64_t> turn = 0;
    std::atomic<int64_t> started = 0;
    std::atomic<int64_t> finished = 0;
};

shared_rounds rounds;

void sleep_until_turn(int64_t turn)
{
    for (int64_t now = rounds.turn.load(); now < turn; now = rounds.turn.load())
        rounds.turn.wait(now);
}

/// Waits for `turn`, and then for the others that take part in it, until `arrivals` threads have started it in all.
void begin_turn(int64_t turn, int64_t arrivals)
{
    sleep_until_turn(turn);
    rounds.started.fetch_add(1);
    while (rounds.started.load() < arrivals) {
    }
}

/// The last thread to finish `turn`, the `arrivals`th in all, wakes those whose turn comes next.
void end_turn(int64_t turn, int64_t arrivals)
{
    if (rounds.finished.fetch_add(1) + 1 == arrivals) {
        rounds.turn.store(turn + 1);
        rounds.turn.notify_all();
    }
}

double median(std::vector<double> turns)
{
    if (turns.empty())
        return 0;
    auto const middle = turns.begin() + std::ssize(turns) / 2;
    std::ranges::nth_element(turns, middle);
    return *middle;
}

} // namespace

ThreadTurns::ThreadTurns(benchmark::State& state, int64_t width)
    : m_threads(state.threads()), m_width(width), m_lane(state.thread_index() / width)
{
    if (m_threads % m_width != 0) {
        state.SkipWithError("The threads do not fill their lanes.");
        return;
    }
    if (state.thread_index() == 0)
        rounds.turn = rounds.started = rounds.finished = 0;
}

// A round has a turn for each lane and then the common one; its lone turns see each thread once, and its common turn
// all of them again.

void ThreadTurns::beginAlone() const
{
    int64_t const turns = m_threads / m_width + 1;
    begin_turn(m_round * turns + m_lane, 2 * m_threads * m_round + (m_lane + 1) * m_width);
}

void ThreadTurns::endAlone() const
{
    int64_t const turns = m_threads / m_width + 1;
    end_turn(m_round * turns + m_lane, 2 * m_threads * m_round + (m_lane + 1) * m_width);
}

void ThreadTurns::beginTogether() const
{
    int64_t const turns = m_threads / m_width + 1;
    begin_turn(m_round * turns + turns - 1, 2 * m_threads * (m_round + 1));
}

void ThreadTurns::endTogether() const
{
    int64_t const turns = m_threads / m_width + 1;
    end_turn(m_round * turns + turns - 1, 2 * m_threads * (m_round + 1));
}

void ThreadTurns::count(benchmark::State& state, double units)
{
    state.counters["alone"] = benchmark::Counter(median(m_alone) / units, benchmark::Counter::kAvgThreads);
    state.counters["together"] = benchmark::Counter(median(m_together) / units, benchmark::Counter::kAvgThreads);
}

} // namespace bench
