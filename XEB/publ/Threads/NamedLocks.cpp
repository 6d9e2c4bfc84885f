/*
 * Gives each named purpose a mutex of its own, kept as a static inside its accessor and returned
 * by reference, so that callers throughout the process share one object. The locks are
 * independent: holding one doesn't exclude the holder of another.
 */
#include "XEB/publ/Threads/NamedLocks.h"

namespace xeb {

Thread_Mutex_Win& GetGlobalEngineLock()
{
    // Being constant-initialized, the lock is ready before any dynamic initializer runs, and the
    // first call has no construction to race over. The same holds for the accessors below.
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetNotificationCenterLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetDiagnoseMTLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetLocalizableLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetLogFolderCreationLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetLogTimeStampLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetReindexMTLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetReportsLogLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetTaskManagerLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetTunesLogLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

Thread_Mutex_Win& GetWarningLogLock()
{
    static constinit Thread_Mutex_Win lock;
    return lock;
}

} // namespace xeb
