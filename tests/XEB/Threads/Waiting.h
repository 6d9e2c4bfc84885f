#pragma once

#include <chrono>
#include <thread>

namespace test {

/// Whether `condition` comes true within a time that only a fault exceeds.
template <class Condition>
bool eventually(Condition condition)
{
    using namespace std::chrono;
    for (auto const deadline = steady_clock::now() + 20s; steady_clock::now() < deadline;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

/// Gives another thread the time to do what it should not do, or to begin waiting.
inline void let_others_run()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace test
