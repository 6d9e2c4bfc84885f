#include "platform/Sanitizers.h"
#include "tests/zelk/support/testing.h"
#include "zelk/values/String.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;

// The heap of the address sanitizer of g++ 12 is not safe across a fork: there a child waits for good on a lock of the
// sanitizer's allocator that a thread of the parent held, before it reaches any lock of ours.
#if !WSHARED_ADDRESS_SANITIZER
namespace {

/// Makes `count` texts and drops them at once: more than a thread keeps, so that blocks come from the pages and go
/// back to them.
void make_and_drop_texts(int count)
{
    std::vector<String> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
        texts.emplace_back(std::string("a text that is made and dropped ") + std::to_string(index));
}

/// Waits up to `limit` for the child to exit, and answers its status; kills it and answers -1 once the limit passes.
int wait_for_child(pid_t child, std::chrono::milliseconds limit)
{
    auto const deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status;
}

} // namespace

TEST(BlockCache, AChildForkedWhileOtherThreadsMakeAndDropTextsFinishes)
{
    constexpr int THREADS = 4;
    constexpr int FORKS = 300;
    constexpr int TEXTS_IN_CHILD = 5'000;
    // Far beyond what a child takes even under a sanitizer, so that only one that waits for good runs out of it.
    constexpr std::chrono::seconds LIMIT{5};

    std::atomic<bool> stop{false};
    std::vector<std::thread> makers;
    for (int thread = 0; thread < THREADS; ++thread)
        makers.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed))
                make_and_drop_texts(2'000);
        });
    // The first child that does not finish ends the forks: the others are not waited for.
    int forks = 0, hung = 0, failed = 0;
    while (forks < FORKS && hung == 0 && failed == 0) {
        ++forks;
        pid_t const child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            break;
        }
        if (child == 0) {
            make_and_drop_texts(TEXTS_IN_CHILD);
            _exit(0);
        }
        int const status = wait_for_child(child, LIMIT);
        if (status == -1)
            ++hung;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    stop = true;
    for (std::thread& maker : makers)
        maker.join();
    EXPECT_EQ(hung, 0) << "after " << forks << " children";
    EXPECT_EQ(failed, 0) << "after " << forks << " children";
}
#endif
