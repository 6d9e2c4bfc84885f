#pragma once

#include "XEB/publ/Threads/TLS_SimpleType_Var.h"
#include "platform/Export.h"

namespace xeb {

class Thread_Mutex_Win;

/// A scoped guard that takes a lock once per thread, however deeply guarded calls nest.
class WSHARED_API StLockTLS {
public:
    /// Locks `mutex` and sets this thread's `taken` flag, unless the flag is set or `wanted` is false.
    StLockTLS(bool wanted, TLS_SimpleType_Var<bool>& taken, Thread_Mutex_Win& mutex);
    ~StLockTLS();

    StLockTLS(StLockTLS const&) = delete;
    StLockTLS& operator=(StLockTLS const&) = delete;

private:
    Thread_Mutex_Win* m_held = nullptr;
    TLS_SimpleType_Var<bool>& m_taken;
};

} // namespace xeb
