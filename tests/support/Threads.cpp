#include "tests/support/Threads.h"

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace test {

namespace {

/// A barrier whose waiters spin, so that they all leave it within moments of the last one's arrival.
class SpinBarrier {
public:
    explicit SpinBarrier(int count) : m_count(count), m_waiting(count) {}

    void meet()
    {
        int const generation = m_generation.load();
        if (--m_waiting == 0) {
            m_waiting = m_count;
            ++m_generation;
            return;
        }
        while (m_generation.load() == generation)
            std::this_thread::yield();
    }

private:
    int const m_count;
    std::atomic<int> m_waiting;
    std::atomic<int> m_generation = 0;
};

} // namespace

void run_together(int count, std::function<void(int)> const& work)
{
    std::atomic<int> absent = count;
    std::vector<std::jthread> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&, index] {
            --absent;
            while (absent > 0)
                std::this_thread::yield();
            work(index);
        });
    }
}

void run_rounds(int count, int rounds, std::function<void(int)> const& prepare, std::function<void(int)> const& work)
{
    // The caller joins each meeting, so that it prepares the next round while the others wait; when it cannot, it
    // lets them go before it passes the failure on.
    SpinBarrier start(count + 1);
    std::barrier end(count + 1);
    std::atomic<bool> stopped = false;
    std::vector<std::jthread> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&, index] {
            for (int round = 0; round < rounds; ++round) {
                start.meet();
                if (stopped)
                    return;
                work(index);
                end.arrive_and_wait();
            }
        });
    }
    for (int round = 0; round < rounds; ++round) {
        try {
            prepare(round);
        } catch (...) {
            stopped = true;
            start.meet();
            throw;
        }
        start.meet();
        end.arrive_and_wait();
    }
}

} // namespace test
