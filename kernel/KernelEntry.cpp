#include "kernel/sqlite/Startup.h"
#include "kernel/text/Startup.h"
#include "platform/Export.h"

/// The entry of the kernel library, called by `xeb::Init_BrindorDlls`.
extern "C" WSHARED_API void InitBackpointers()
{
    kernel::StartTextServices();
    kernel::sqlite::StartDatabases();
}
