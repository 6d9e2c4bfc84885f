#include "tests/support/Threads.h"

#include <atomic>
#include <thread>
#include <vector>

namespace test {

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

} // namespace test
