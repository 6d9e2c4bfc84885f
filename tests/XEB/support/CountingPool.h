#pragma once

#include "XEB/publ/Threads/ThreadHooks.h"
#include "XEB/publ/Threads/ThreadPool.h"
#include "tests/XEB/support/Sibling.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace test {

/// A pool of two workers put into `gpThreadPool` for the scope, which counts the calls that its own
/// workers run, so that a test sees how a job was split.
class CountingPool {
public:
    CountingPool()
    {
        sCurrent = this;
        for (int index = 0; index < m_pool.get_Size(); ++index)
            m_workers.at(index) = m_pool.get_thread(index).get_id();
    }
    ~CountingPool() { sCurrent = nullptr; }

    CountingPool(CountingPool const&) = delete;
    CountingPool& operator=(CountingPool const&) = delete;

    xeb::ThreadPool& pool() { return m_pool; }

    /// The calls that the workers ran since the last look. Every call whose future has been waited for is counted.
    int TakeCalls() { return m_calls.exchange(0); }

private:
    static void Count()
    {
        CountingPool* const current = sCurrent;
        if (current && std::ranges::count(current->m_workers, std::this_thread::get_id()) != 0)
            ++current->m_calls;
    }

    static inline std::atomic<CountingPool*> sCurrent = nullptr;

    xeb::ThreadPool m_pool{2};
    std::array<std::thread::id, 2> m_workers;
    std::atomic<int> m_calls = 0;
    ScopedSlot<xeb::ThreadPool*> m_slot{xeb::gpThreadPool, &m_pool};
    ScopedSlot<xeb::ThreadHook> m_hook{xeb::pBrindorThread_Synch_GTLS_Vars, &Count};
};

} // namespace test
