#include "platform/Sanitizers.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/internal/class_builder.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;

// The heaps of the address and thread sanitizers of g++ 12 are not safe across a fork: there a child waits for good on
// a lock of the sanitizer's allocator that a thread of the parent held, before it reaches any lock of ours.
#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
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

struct children {
    int forks = 0;
    int hung = 0;
    int failed = 0;
};

/// Forks up to `count` children while `threads` threads run `load` over and over, each child running `inChild` and
/// exiting with a failure where it answers false. The first child that does not finish ends the forks: the others are
/// not waited for.
children fork_under_load(int threads, int count, std::function<void()> const& load,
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
    children seen;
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

/// Describes a class of a name never used, with a field of a name never used, makes an instance of it, and looks up
/// a field of another name never used, which it answers the Error of: so that the class-description lock and the table
/// of member names are taken.
bool describe_a_new_class_and_new_names()
{
    static std::atomic<int> fresh{0};
    std::string const number = std::to_string(fresh.fetch_add(1, std::memory_order_relaxed));
    Class_Generic const type = internal::class_builder("Fresh" + number)
                                   .fields(field(meta_field_untyped(String("_first" + number)), Integer::getType))
                                   .define()
                                   .unwrap();
    Any const instance = type();
    return instance.fieldValue(meta_field_untyped(String("_never" + number))).is_error();
}

/// Reads the class and the parts of shared types, and asks them what they conform to, `rounds` times: every such read
/// takes the lock of a type that lives as long as the process, or of the list of its parts.
bool read_shared_types(int rounds)
{
    Type const integer = Integer::getType();
    Type const text = String::getType();
    bool answers = true;
    for (int round = 0; round < rounds; ++round) {
        answers = answers && integer.toClass().has_value() && text.parts().length() == 1 &&
                  integer.conformsTo(integer) && !integer.conformsTo(text);
    }
    return answers;
}

} // namespace

TEST(BlockCache, AChildForkedWhileOtherThreadsReadSharedTypesFinishes)
{
    auto const seen =
        fork_under_load(4, 300, [] { EXPECT_TRUE(read_shared_types(100)); }, [] { return read_shared_types(100); });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}

TEST(BlockCache, AChildForkedWhileOtherThreadsMakeAndDropTextsFinishes)
{
    auto const seen = fork_under_load(
        4, 300, [] { make_and_drop_texts(2'000); },
        [] {
            make_and_drop_texts(5'000);
            return true;
        });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}

TEST(BlockCache, AChildForkedWhileOtherThreadsDescribeClassesAndInternNamesFinishes)
{
    auto const describeAndMake = [] {
        EXPECT_TRUE(describe_a_new_class_and_new_names());
        make_and_drop_texts(200);
    };
    auto const seen = fork_under_load(4, 300, describeAndMake, [] {
        make_and_drop_texts(5'000);
        return describe_a_new_class_and_new_names();
    });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}
#endif
