#include "XEB/publ/Threads/StLockTLS.h"

#include "XEB/publ/Threads/Thread_Mutex_Win.h"

namespace xeb {

StLockTLS::StLockTLS(bool wanted, TLS_SimpleType_Var<bool>& taken, Thread_Mutex_Win& mutex) : m_taken(taken)
{
    if (!wanted || taken.get())
        return;
    // Setting the flag can fail, so it comes while there is nothing to undo.
    taken.put(true);
    mutex.lock();
    m_held = &mutex;
}

StLockTLS::~StLockTLS()
{
    if (!m_held)
        return;
    m_held->unlock();
    m_taken.put(false);
}

} // namespace xeb
