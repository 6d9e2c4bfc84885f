#pragma once

#include "XEB/publ/Threads/NamedLocks.h"
#include "XEB/publ/Threads/StLockTLS.h"
#include "XEB/publ/Threads/ThreadFlags.h"

namespace xeb {

/// Holds the global engine lock for a scope. It takes nothing on a diagnosis thread, nor on a
/// thread that holds the lock through an outer guard.
class WSHARED_API StEngineLock : StLockTLS {
public:
    StEngineLock() : StLockTLS(!gIsThisDiagnoseMTThread.get(), gIsGlobalLockTaken, GetGlobalEngineLock()) {}
};

} // namespace xeb
