#pragma once

#include "platform/Export.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

/// A thread that can start suspended, be suspended while it runs and report an exit code.
/// Every member may be called from any thread. Failures throw `std::system_error`.
class WSHARED_API Thread {
public:
    struct Options {
        bool suspended = false;
        /// 0 is normal and higher is more urgent. Applied as far as the process is allowed to.
        int priority = 0;
        /// 0 is the system's default.
        std::size_t stackSize = 0;
    };

    /// Starts a thread whose exit code is the result of `body`, which must not throw.
    Thread(std::function<uint32_t()> body, Options const& options);

    /// Lifts any suspension and waits for the thread. One that was never resumed skips its body.
    ~Thread();

    Thread(Thread const&) = delete;
    Thread& operator=(Thread const&) = delete;

    /// Asks the thread to halt wherever it is; it may run on for a moment. Suspensions nest.
    void suspend();

    /// Lifts one suspension, if there is one.
    void resume();

    void wait() const;

    /// False when the thread is still there at `deadline`.
    bool waitUntil(std::chrono::steady_clock::time_point deadline) const;

    /// Empty until the thread has ended.
    std::optional<uint32_t> exitCode() const;

    /// A number other than 0 that no other live `Thread` has.
    uint32_t id() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace platform
