/*
 * Exercises the notification queue between producers and consumers, and a notification's way
 * through a packet. `NotificationCenter::Post` puts numbers in, and `GetNotification` or
 * `WaitForNotification` takes them out, oldest first. A wait time of 0 means no time limit, so a
 * lost entry can show up as a test that hangs.
 */
#include "XEB/publ/Threads/NotificationQueue.h"
#include "XEB/publ/Core/I_Packet.h"
#include "tests/XEB/Threads/Waiting.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Threads.h"

#include <future>

namespace xeb {

/// The producer that the queue befriends.
class NotificationCenter {
public:
    static void Post(NotificationQueue& queue, int64_t number)
    {
        queue.AddNotification(make_smart<Notification>(number, 0, "", "", false, ENotificationPriority{}));
    }
};

} // namespace xeb

namespace {

using namespace xeb;
using namespace std::chrono;

TEST(NotificationQueue, DropsTheOldestWhenFull)
{
    NotificationQueue queue(10);
    // The requested 10 is raised to 1000. The 1001st post therefore pushes out number 1, and
    // numbers 2 to 1001 remain.
    EXPECT_EQ(queue.get_Capacity(), 1000U);
    for (int number = 1; number <= 1001; ++number)
        NotificationCenter::Post(queue, number);
    for (int number = 2; number <= 1001; ++number)
        ASSERT_EQ(queue.GetNotification()->get_FirstValue(), number);
    EXPECT_FALSE(queue.GetNotification());
}

TEST(NotificationQueue, KeepsWhatItHoldsWhileClosedAndAcceptsNothing)
{
    NotificationQueue queue;
    NotificationCenter::Post(queue, 1);
    queue.Close();
    NotificationCenter::Post(queue, 2);
    EXPECT_FALSE(queue.GetNotification());
    EXPECT_FALSE(queue.WaitForNotification(0));

    // Closing hid number 1 without removing it, while number 2 was refused: the timed wait below
    // finds the queue empty.
    queue.Open();
    EXPECT_EQ(queue.WaitForNotification(0)->get_FirstValue(), 1);
    auto const start = steady_clock::now();
    EXPECT_FALSE(queue.WaitForNotification(20));
    EXPECT_GE(steady_clock::now() - start, 20ms);
}

TEST(NotificationQueue, WaitersMissNothingFromSeveralProducers)
{
    constexpr int kEach = 300;
    NotificationQueue queue;
    std::atomic<int64_t> sum = 0;
    // Threads 0, 2 and 4 post 300 numbers each and threads 1, 3 and 5 take 300 each, so no wait is
    // left without an entry. The sum is 3 * 45150 = 135450.
    test::run_together(6, [&](int thread) {
        for (int number = 1; number <= kEach; ++number) {
            if (thread % 2 == 0)
                NotificationCenter::Post(queue, number);
            else
                sum += queue.WaitForNotification(0)->get_FirstValue();
        }
    });
    EXPECT_EQ(sum, 3 * kEach * (kEach + 1) / 2);
}

TEST(NotificationQueue, CloseFreesEveryWaiter)
{
    NotificationQueue queue;
    test::run_together(4, [&](int thread) {
        if (thread == 0) {
            // Lets the three other threads reach their wait first, so that `Close` has sleepers to
            // free.
            test::let_others_run();
            queue.Close();
        } else {
            EXPECT_FALSE(queue.WaitForNotification(0));
        }
    });
}

TEST(NotificationQueue, TheLocalQueueIsTheSameForAllThreads)
{
    auto other = std::async(std::launch::async, GetLocalNotificationQueue);
    auto const queue = GetLocalNotificationQueue();
    EXPECT_EQ(queue, other.get());
    EXPECT_TRUE(queue->isOpen());
}

TEST(Notification, TravelsInAPacketWithTheLowBitsOfItsPriority)
{
    auto const packet = CreatePacket();
    Notification(-5, UINT64_MAX, u"größe", "second", true, ENotificationPriority{0x12345}).To(packet.get(), false);
    Notification received;
    received.From(packet.get(), false);

    // A lone 99 is no notification, and the failed read must leave the values of the first one in
    // place for the checks below. Of the priority 0x12345 the low 16 bits arrive, 0x2345.
    packet->put_LLong(99);
    EXPECT_THROW(received.From(packet.get(), false), xStreamError);

    EXPECT_EQ(received.get_FirstValue(), -5);
    EXPECT_EQ(received.get_SecondValue(), UINT64_MAX);
    EXPECT_EQ(received.get_FirstText(), u"größe");
    EXPECT_EQ(received.get_SecondText(), "second");
    EXPECT_TRUE(received.get_Flag());
    EXPECT_EQ(received.get_Priority(), ENotificationPriority{0x2345});
}

} // namespace
