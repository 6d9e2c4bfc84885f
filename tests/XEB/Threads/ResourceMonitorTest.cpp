/*
 * Checks that a monitor's `Wait` blocks while registered users remain, and that recorded errors
 * keep their addresses and their numbering, which starts at 1.
 */
#include "XEB/publ/Threads/ResourceMonitor.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Threads.h"

#include <future>

namespace {

using namespace xeb;
using namespace std::chrono_literals;

TEST(ResourceMonitor, WaitReturnsWhenTheLastUserHasLeft)
{
    ResourceMonitor monitor;
    monitor.Wait();
    monitor.Register();
    monitor.Register();
    auto waiter = std::async(std::launch::async, [&] { monitor.Wait(); });

    monitor.UnRegister();
    EXPECT_EQ(monitor.get_ResourceCount(), 1);
    // One of two users has left, so the waiter must still be blocked after 30 ms.
    EXPECT_EQ(waiter.wait_for(30ms), std::future_status::timeout);
    monitor.UnRegister();
    waiter.get();
}

TEST(ResourceMonitor, KeepsErrorsInPlaceWhileUsersComeAndGo)
{
    ResourceMonitor monitor;
    monitor.RegisterError(xTableError(1, "first"));
    xException const* const first = monitor.get_Error(1);

    test::run_together(4, [&](int) {
        for (int round = 0; round < 100; ++round) {
            monitor.Register();
            monitor.RegisterError(xValueError(2));
            monitor.UnRegister();
            // Has to follow the thread's own `UnRegister`; before it, the thread would wait for
            // itself.
            monitor.Wait();
        }
    });
    // 1 + 4 * 100 errors; the numbers 0 and 402 lie just outside and give null.
    EXPECT_EQ(monitor.get_ErrorCount(), 401U);
    EXPECT_EQ(first->get_Param(1), "first");
    EXPECT_EQ(monitor.get_Error(401)->get_ErrorCode(), 2U);
    EXPECT_EQ(monitor.get_Error(402), nullptr);
    EXPECT_EQ(monitor.get_Error(0), nullptr);
}

} // namespace
