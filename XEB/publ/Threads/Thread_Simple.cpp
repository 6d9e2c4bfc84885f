/*
 * Starts a plain function on a std::thread and lets that thread run on unless join is called.
 * Create is the single place where a thread starts.
 */
#include "XEB/publ/Threads/Thread_Simple.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Threads/ThreadHooks.h"

#include <system_error>

namespace xeb {
namespace {

void RunBetweenHooks(Thread_Simple::Function function, void* argument)
{
    BrindorThreadInit();
    try {
        function(argument);
    } catch (...) {
        // The thread has no caller to tell.
    }
    // Reached after an exception too, as the handler above swallows it; one that left the thread's
    // function would end the process.
    BrindorThreadShutDown();
}

} // namespace

Thread_Simple::Thread_Simple(Function function, void* argument)
{
    Create(function, argument);
}

Thread_Simple::~Thread_Simple()
{
    Detach();
}

void Thread_Simple::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void Thread_Simple::Create(Function function, void* argument)
{
    // Assigning to a std::thread that is still joinable would end the process.
    Detach();
    try {
        m_thread = std::thread(RunBetweenHooks, function, argument);
    } catch (std::system_error const& failure) {
        throw xExternalError(static_cast<uint32_t>(failure.code().value()));
    }
}

void Thread_Simple::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
}

} // namespace xeb
