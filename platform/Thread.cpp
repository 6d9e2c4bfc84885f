/*
 * Runs a function on a POSIX thread that others can halt, resume and wait for, using two futex
 * words in a shared state. One word counts suspensions: the thread sleeps on it before its body
 * starts, or inside a signal handler once it runs, until the count is 0. The other stays 1 until
 * the thread is done, and waiters sleep on that. In both cases the word is changed first and the
 * sleepers are woken afterwards, since they decide by its value.
 */
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <mutex>
#include <system_error>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

// A thread can be halted anywhere, so it shares no mutex with those who control it, and it halts
// inside a signal handler, where a bare futex is the only wait that is safe.
using Futex = std::atomic<int32_t>;

// The kernel sleeps only if the word still equals `value`, so a change just before the call is not
// missed. It can also return early, so callers test the word again. The timeout is relative.
void sleepWhileEqual(Futex const& word, int32_t value, timespec const* timeout = nullptr)
{
    syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, value, timeout, nullptr, 0);
}

void wakeAll(Futex& word)
{
    syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void sleepUntilZero(Futex const& word)
{
    // Reloaded after each wake: when a count of 2 falls to 1, the thread wakes, reads 1 and sleeps
    // again on that value.
    while (int32_t const value = word.load())
        sleepWhileEqual(word, value);
}

void check(int error, char const* call)
{
    if (error != 0)
        throw std::system_error(error, std::generic_category(), call);
}

/// The lowest real-time signals are the ones that other libraries are likeliest to take.
int suspendSignal()
{
    constexpr int kOffset = 5;
    return SIGRTMIN + kOffset;
}

void onSuspendSignal(int, siginfo_t* info, void*)
{
    // Only a signal queued by this process carries a pointer to a suspension count; any other is
    // ignored before its value is used.
    if (info->si_code != SI_QUEUE || info->si_pid != getpid())
        return;
    // The futex call can change errno, which the interrupted code may be about to read.
    int const interruptedError = errno;
    sleepUntilZero(*static_cast<Futex*>(info->si_value.sival_ptr));
    errno = interruptedError;
}

void installSuspendHandler()
{
    static std::once_flag installed;
    // If the installation throws, the flag stays unset and the next suspension tries again.
    std::call_once(installed, [] {
        struct sigaction action{};
        action.sa_sigaction = onSuspendSignal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        check(sigaction(suspendSignal(), &action, nullptr) == 0 ? 0 : errno, "sigaction");
    });
}

void maskSuspendSignal(int how)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, suspendSignal());
    pthread_sigmask(how, &signals, nullptr);
}

// Must run on the thread itself, as it changes the nice value of the caller. More urgent means a
// lower nice value: priority 5 turns nice 0 into -5. A refusal is ignored.
void applyPriority(int priority)
{
    if (priority == 0)
        return;
    auto const self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) - std::clamp(priority, -NZERO, NZERO));
}

constinit std::atomic<uint32_t> lastThreadId{0};

} // namespace

// Owned jointly by the Thread object and the running thread, so it survives when the body destroys
// its own Thread.
struct Thread::State {
    std::function<uint32_t()> body;
    int priority = 0;
    uint32_t id = 0;
    pthread_t handle{};
    Futex suspensions{0};
    Futex running{1};
    /// Whether the suspension count has ever been 0 by the owner's wish.
    std::atomic<bool> released{false};
    // Not atomic: it is written before `running` becomes 0 and read only after that 0 was seen.
    uint32_t exitCode = 0;

    /// `share` is a reference to the state that the new thread takes over.
    static void* run(void* share)
    {
        std::unique_ptr<std::shared_ptr<State>> const owner(static_cast<std::shared_ptr<State>*>(share));
        State& state = **owner;

        applyPriority(state.priority);
        // A new thread inherits its creator's signal mask, which may block the signal.
        maskSuspendSignal(SIG_UNBLOCK);
        sleepUntilZero(state.suspensions);
        // False when the destructor cleared the count of a thread that was never resumed; the exit
        // code then stays 0.
        if (state.released)
            state.exitCode = state.body();
        // From here a late suspension can no longer halt the thread before it reports its end.
        maskSuspendSignal(SIG_BLOCK);

        state.running = 0;
        wakeAll(state.running);
        return nullptr;
    }
};

Thread::Thread(std::function<uint32_t()> body, Options const& options) : m_state(std::make_shared<State>())
{
    m_state->body = std::move(body);
    m_state->priority = options.priority;
    m_state->id = ++lastThreadId;
    m_state->suspensions = options.suspended ? 1 : 0;
    m_state->released = !options.suspended;
    auto share = std::make_unique<std::shared_ptr<State>>(m_state);

    pthread_attr_t attributes;
    check(pthread_attr_init(&attributes), "pthread_attr_init");
    int error = 0;
    if (options.stackSize != 0) {
        // Thread-local data comes out of the stack too, so the system's minimum leaves no room to run.
        constexpr std::size_t kSmallestStack = 256 * 1024;
        // A request for 65536 bytes is thus raised to 262144.
        error = pthread_attr_setstacksize(&attributes, std::max(options.stackSize, kSmallestStack));
    }
    if (error == 0)
        error = pthread_create(&m_state->handle, &attributes, State::run, share.get());
    pthread_attr_destroy(&attributes);
    check(error, "pthread_create");
    // The new thread now owns the share; had the creation failed, the throw above would have freed
    // it here.
    static_cast<void>(share.release());
}

Thread::~Thread()
{
    // Clears nested suspensions at once and leaves `released` alone, which is how an unstarted
    // body gets skipped.
    m_state->suspensions = 0;
    wakeAll(m_state->suspensions);
    // A thread cannot join itself, so one that destroys its own Thread is detached.
    if (pthread_equal(m_state->handle, pthread_self()))
        pthread_detach(m_state->handle);
    else
        pthread_join(m_state->handle, nullptr);
}

void Thread::suspend()
{
    // Comes before any signal is sent, as the default action of a real-time signal ends the
    // process.
    installSuspendHandler();
    // Only the step from 0 to 1 sends a signal; a nested suspension just raises the count.
    // Counting first means that the handler finds a value to sleep on, or returns at once if
    // resume() came sooner.
    if (m_state->suspensions++ != 0 || m_state->running == 0)
        return;

    sigval argument{};
    argument.sival_ptr = &m_state->suspensions;
    int const error = pthread_sigqueue(m_state->handle, suspendSignal(), argument);
    bool const endedMeanwhile = error == ESRCH;
    if (error != 0 && !endedMeanwhile) {
        // Takes back the count, since no signal will halt the thread.
        resume();
        check(error, "pthread_sigqueue");
    }
}

void Thread::resume()
{
    int32_t count = m_state->suspensions;
    do {
        if (count == 0)
            return;
        // Set before the count reaches 0, so that a waiting new thread finds it when it wakes. A
        // failed exchange reloads the count and repeats both tests.
        if (count == 1)
            m_state->released = true;
    } while (!m_state->suspensions.compare_exchange_weak(count, count - 1));
    wakeAll(m_state->suspensions);
}

void Thread::wait() const
{
    sleepUntilZero(m_state->running);
}

bool Thread::waitUntil(std::chrono::steady_clock::time_point deadline) const
{
    using namespace std::chrono;
    while (m_state->running != 0) {
        // Computed anew each round, because a sleep may end early. A thread that has ended gives
        // true even past the deadline.
        nanoseconds const left = deadline - steady_clock::now();
        if (left <= 0ns)
            return false;
        // 1500 ms left becomes 1 second and 500000000 nanoseconds.
        timespec const timeout{duration_cast<seconds>(left).count(), (left % 1s).count()};
        sleepWhileEqual(m_state->running, 1, &timeout);
    }
    return true;
}

std::optional<uint32_t> Thread::exitCode() const
{
    if (m_state->running != 0)
        return std::nullopt;
    return m_state->exitCode;
}

uint32_t Thread::id() const
{
    return m_state->id;
}

} // namespace platform
