/*
 * Runs a task on the calling thread behind the interface of a thread, either in the constructor or
 * at the first Resume, and keeps its exit code.
 */
#include "XEB/publ/Threads/Thread_Null.h"

#include <utility>

namespace xeb {

Thread_Null::Thread_Null(smart_ptr<I_Task> task, int suspended, int, uint64_t) : m_task(std::move(task))
{
    if ((suspended & 1) == 0)
        Resume();
}

void Thread_Null::Resume()
{
    if (m_done)
        return;
    m_exitCode = ThreadMain();
    // Set only once ThreadMain has returned: if the task throws, the object still counts as alive
    // and another Resume runs the task again.
    m_done = true;
}

void Thread_Null::Resume(Thread_Null* const* threads, uint32_t count)
{
    for (uint32_t index = 0; threads && index < count; ++index) {
        if (threads[index])
            threads[index]->Resume();
    }
}

void Thread_Null::Destroy(Thread_Null** threads, uint32_t count)
{
    for (uint32_t index = 0; threads && index < count; ++index)
        delete std::exchange(threads[index], nullptr);
}

uint32_t Thread_Null::ThreadMain()
{
    if (!m_task)
        return 0;
    m_task->Run();
    return m_task->get_ExitCode();
}

} // namespace xeb
