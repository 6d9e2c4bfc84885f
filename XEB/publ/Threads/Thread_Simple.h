#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <thread>

namespace xeb {

/// Runs a function on a new thread, between the thread hooks. Its result and any exception are dropped.
class WSHARED_API Thread_Simple {
public:
    using Function = uint32_t (*)(void* argument);

    /// Starts the thread at once. Throws `xExternalError` when the system refuses.
    Thread_Simple(Function function, void* argument);
    Thread_Simple(Thread_Simple&&) = default;

    /// Does not wait: a thread that was not joined runs on.
    ~Thread_Simple();

    /// Waits for the thread, if there is one.
    void join();

protected:
    /// Lets go of the present thread and starts another.
    void Create(Function function, void* argument);

private:
    void Detach();

    std::thread m_thread;
};

} // namespace xeb
