/*
 * Connects the foundation's global slots to the code that makes strings, converters, locales and
 * packets, then starts the thread services. `StartTextServices` first runs the installers that
 * fill the text slots, then lets the foundation set up its extensions and standard values, and
 * turns to hooks and the pool last. On a repeated call the text slots are assigned anew, while the
 * string factory and the pool live in function-local statics and so are built at most once.
 */
#include "kernel/text/Startup.h"

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Threads/ThreadFlags.h"
#include "XEB/publ/Threads/ThreadHooks.h"
#include "XEB/publ/Threads/ThreadPool.h"
#include "XEB/publ/Util_classes/DbFileNames.h"
#include "XEB/publ/Util_classes/SystemFacts.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "kernel/text/Converters.h"
#include "kernel/text/ErrorMessage.h"
#include "kernel/text/Locale.h"
#include "kernel/text/MemoryPacket.h"
#include "kernel/text/StringFactory.h"
#include "kernel/text/SystemLocalizable.h"
#include "kernel/text/UnicodeFunctions.h"

namespace kernel {
namespace {

void InstallStrings()
{
    // Never destroyed: strings may be made and dropped while the process ends.
    static auto* const factory = new StringFactory;
    xeb::String::sFactory = factory;
    xeb::String::sEmptyPtr = u"";
    xeb::String::sEmptyPtrA = "";
    xeb::gDefaultSysEncoding = kDefaultEncoding;
    xeb::gpFormatErrorMessage = FormatErrorMessage;
}

void InstallFactories()
{
    using namespace xeb::internal;
    // Without `release()` the temporary owner would drop the converter before the caller received
    // it.
    pCreateConverter_void = [] { return MakeConverter(kDefaultEncoding).release(); };
    pCreateConverter_a = [](char const* encoding) { return MakeConverter(encoding).release(); };
    pCreateLocale = [](char const* name) -> xeb::I_Locale* { return new Locale(name); };
    pGetLocalizableSys_Shared = SharedLocalizable;
    pGetLocalizableSys_Exclusive = ExclusiveLocalizable;
    pCreatePacket = [](char const* encoding, bool singleByteText) -> xeb::smart_ptr<xeb::I_PacketQueue> {
        return new MemoryPacket(encoding, singleByteText);
    };
}

/// Hooks and a pool that are there already stay, since threads may be using them.
void StartThreads()
{
    // Each hook is tested on its own, so one that is already set survives while the other is
    // filled in.
    if (!xeb::pBrindorThreadInitEx)
        xeb::pBrindorThreadInitEx = [] { xeb::gIsThisWKernelThread.put(true); };
    if (!xeb::pBrindorThreadShutDownEx)
        xeb::pBrindorThreadShutDownEx = [] { xeb::gIsThisWKernelThread.put(false); };

    // Never destroyed: sets may be copied while the process ends.
    if (!xeb::gpThreadPool) {
        // The static is reached only when no pool exists, so a pool put in place earlier keeps
        // this one from being built.
        static auto* const pool = new xeb::ThreadPool(xeb::GetOptimalThreadCount());
        xeb::gpThreadPool = pool;
    }
}

} // namespace

void StartTextServices()
{
    InstallUnicodeFunctions();
    InstallStrings();
    InstallFactories();
    xeb::SetDefaultExtensions();
    xeb::internal::RegisterStandardValues();
    StartThreads();
}

} // namespace kernel
