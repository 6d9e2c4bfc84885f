#pragma once

#include "XEB/publ/Threads/TLS_SimpleType_Var.h"
#include "platform/Export.h"

namespace xeb {

/// This thread holds the engine lock through a `StEngineLock`.
WSHARED_API extern TLS_SimpleType_Var<bool> gIsGlobalLockTaken;

/// This thread takes part in a multi-threaded diagnosis and must not take the engine lock.
WSHARED_API extern TLS_SimpleType_Var<bool> gIsThisDiagnoseMTThread;

/// This thread belongs to the kernel, which sets the flag.
WSHARED_API extern TLS_SimpleType_Var<bool> gIsThisWKernelThread;

/// This thread is between `BrindorThreadInitForServer` and `BrindorThreadShutDownForServer`.
WSHARED_API extern TLS_SimpleType_Var<bool> gIsThisWServerThread;

} // namespace xeb
