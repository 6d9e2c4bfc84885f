#pragma once

#include "XEB/publ/Threads/TLS_Pooled_Var.h"
#include "platform/Export.h"

namespace xeb {

class I_Localizable;

using ThreadHook = void (*)();

// The sibling library fills these slots before any thread that reads them starts; null is skipped.

/// Called on a thread's outermost `BrindorThreadInit`.
WSHARED_API extern ThreadHook pBrindorThreadInitEx;

/// Called on a thread's last `BrindorThreadShutDown`.
WSHARED_API extern ThreadHook pBrindorThreadShutDownEx;

/// Called by a worker of a `ThreadPool` before each task.
WSHARED_API extern ThreadHook pBrindorThread_Synch_GTLS_Vars;

/// Where the sibling library keeps what `GetLocalizableSys_Exclusive` lent to each thread.
WSHARED_API extern TLS_Pooled_Var<I_Localizable> tlsSysLocalizable;

/// Prepares the calling thread for work with the sibling library. Calls nest.
WSHARED_API void BrindorThreadInit();

/// Undoes one `BrindorThreadInit`, if there is one. The last gives back `tlsSysLocalizable`.
WSHARED_API void BrindorThreadShutDown();

/// The same two for a server's threads; they also set and clear `gIsThisWServerThread`.
WSHARED_API void BrindorThreadInitForServer();
WSHARED_API void BrindorThreadShutDownForServer();

} // namespace xeb
