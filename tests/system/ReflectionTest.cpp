#include "tests/system/module_walk.h"
#include "tests/zelk/support/testing.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zelk;

// No script can crash its host: every member of every module, called with awkward arguments, answers a value or an
// Error. Each class is tried in a process of its own, so that one run names every member that crashes or hangs. The
// classes are dealt out by their index to shards, each a test of its own, so that the shards run side by side.

namespace {

/// Members left out: those that end or stop the process or the calling thread, and those that reach the network.
bool is_left_out(std::string const& path)
{
    static std::vector<std::string> const unsafe{"zelk.curl."};
    for (std::string const& prefix : unsafe)
        if (path.rfind(prefix, 0) == 0)
            return true;
    return false;
}

/// The awkward arguments, with a list that holds itself; the cycle is broken when the set ends.
struct Awkward {
    List<Any> selfHolding;
    std::vector<Any> values;

    Awkward()
    {
        selfHolding.append(selfHolding).unwrap();
        values = {
            Any(),           Any(std::numeric_limits<int64_t>::min()),      Any(std::numeric_limits<int64_t>::max()),
            Any(-1),         Any(std::numeric_limits<double>::quiet_NaN()), Any(String()),
            Any(selfHolding)};
    }
    ~Awkward() { selfHolding.clear(); }
};

/// Where a trial keeps the path of the member it is calling, for its parent to read when it crashes or hangs.
struct Trace {
    char member[512];
    uint64_t calls;
};

/// Calls `function` with every awkward value in every place, and with each of `selves` as its object.
void try_member(Trace& trace, Awkward const& awkward, std::string const& path, I_Callable_Generic const& function,
                std::vector<Any> const& selves)
{
    if (is_left_out(path))
        return;
    std::snprintf(trace.member, sizeof trace.member, "%s", path.c_str());
    int64_t const declared = function.parameterCount();
    std::vector<int64_t> counts{0, 1, 2, 3};
    if (declared >= 0)
        counts = {std::max<int64_t>(function.requiredParameterCount(), 0), declared};
    for (int64_t const count : counts) {
        for (Any const& value : awkward.values) {
            for (size_t self = 0; self < std::max<size_t>(selves.size(), 1); ++self) {
                List<Any> arguments;
                for (int64_t index = 0; index < count; ++index)
                    arguments.append(index == 0 && !selves.empty() ? selves[self] : value).unwrap();
                (void)function.callWith(arguments);
                ++trace.calls;
            }
        }
    }
}

/// Runs `trial` in a child process; the text of its end if it crashed or hung, else empty.
std::string in_child(Trace& trace, std::function<void()> const& trial)
{
    trace.member[0] = '\0';
    std::fflush(nullptr);
    pid_t const child = fork();
    if (child == 0) {
        // What the members print is of no interest here.
        if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr))
            trial();
        _exit(0);
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::string("hangs in ") + trace.member;
        }
        usleep(2000);
    }
    if (WIFSIGNALED(status))
        return std::string(strsignal(WTERMSIG(status))) + " in " + trace.member;
    if (WEXITSTATUS(status) != 0)
        return "exit status " + std::to_string(WEXITSTATUS(status)) + " after " + trace.member;
    return {};
}

/// How many tests share the classes out, and how many calls they make together at the least.
constexpr size_t kShards = 32;
constexpr uint64_t kLeastCalls = 10000;

class Reflection : public testing::TestWithParam<size_t> {};

} // namespace

TEST_P(Reflection, EveryMemberAnswersAwkwardArgumentsWithAValueOrAnError)
{
    auto* trace =
        static_cast<Trace*>(mmap(nullptr, sizeof(Trace), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(trace, MAP_FAILED);
    trace->calls = 0;

    struct Member {
        std::string path;
        Option<Class_Generic> type;
        I_Callable_Generic function;
    };
    std::vector<std::vector<Member>> trials(1);
    test::walk_modules({
        .onClass = [&](auto const&, auto const&) { trials.emplace_back(); },
        .onFunction = [&](auto const& path, auto const& function) { trials.front().push_back({path, {}, function}); },
        .onMethod = [&](auto const& path, auto const& type,
                        auto const& method) { trials.back().push_back({path, type, method}); },
    });

    std::vector<std::string> failures;
    for (size_t index = GetParam(); index < trials.size(); index += kShards) {
        auto const& members = trials[index];
        std::string const end = in_child(*trace, [&] {
            Awkward const awkward;
            for (Member const& member : members) {
                std::vector<Any> selves;
                if (member.type.has_value() && !member.function.isIndependent()) {
                    selves = awkward.values;
                    if (auto const bare = member.type.unwrap().allocateInstance(); bare.has_value())
                        selves.push_back(bare.unwrap());
                }
                try_member(*trace, awkward, member.path, member.function, selves);
            }
        });
        if (!end.empty())
            failures.push_back(end);
    }
    EXPECT_THAT(failures, testing::IsEmpty());
    EXPECT_GT(trace->calls, kLeastCalls / kShards);
    munmap(trace, sizeof(Trace));
}

INSTANTIATE_TEST_SUITE_P(Shards, Reflection, testing::Range<size_t>(0, kShards));
