#include "tests/support/ForkUnderLoad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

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

ForkedChildren fork_under_load(int threads, int count, std::function<void()> const& load,
                               std::function<bool()> const& inChild)
{
    // Far beyond what a child takes even under a sanitizer, so that only one that waits for good runs out of it.
    constexpr std::chrono::seconds LIMIT{5};

    std::atomic<bool> stop{false};
    std::vector<std::thread> loaders;
    for (int thread = 0; thread < threads; ++thread)
        loaders.emplace_back([&stop, &load] {
            while (!stop.load(std::memory_order_relaxed))
                load();
        });
    ForkedChildren seen;
    while (seen.forks < count && seen.hung == 0 && seen.failed == 0) {
        ++seen.forks;
        pid_t const child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            break;
        }
        if (child == 0) {
            _exit(inChild() ? 0 : 1);
        }
        int const status = wait_for_child(child, LIMIT);
        if (status == -1)
            ++seen.hung;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++seen.failed;
    }
    stop = true;
    for (std::thread& loader : loaders)
        loader.join();
    return seen;
}

} // namespace test
