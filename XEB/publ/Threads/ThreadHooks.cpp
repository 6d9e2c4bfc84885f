/*
 * Runs the installed hooks once around a thread's nested init and shutdown calls, using a
 * per-thread depth count.
 */
#include "XEB/publ/Threads/ThreadHooks.h"

#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Threads/ThreadFlags.h"

#include <cstdint>

namespace xeb {

constinit ThreadHook pBrindorThreadInitEx = nullptr;
constinit ThreadHook pBrindorThreadShutDownEx = nullptr;
constinit ThreadHook pBrindorThread_Synch_GTLS_Vars = nullptr;
constinit TLS_Pooled_Var<I_Localizable> tlsSysLocalizable;

namespace {
constinit thread_local uint64_t tInitCount = 0;
}

void BrindorThreadInit()
{
    if (++tInitCount == 1 && pBrindorThreadInitEx)
        pBrindorThreadInitEx();
}

void BrindorThreadShutDown()
{
    if (tInitCount == 0)
        return;
    if (tInitCount == 1) {
        if (pBrindorThreadShutDownEx)
            pBrindorThreadShutDownEx();
        // Given back after the hook, which can therefore still use the object.
        tlsSysLocalizable.GiveBack();
    }
    // Lowered last, so an init and shutdown pair inside the hook goes from 1 to 2 and back without
    // running the hooks again.
    --tInitCount;
}

void BrindorThreadInitForServer()
{
    BrindorThreadInit();
    gIsThisWServerThread.put(true);
}

void BrindorThreadShutDownForServer()
{
    gIsThisWServerThread.put(false);
    BrindorThreadShutDown();
}

} // namespace xeb
