#include "kernel/text/Startup.h"
#include "platform/Export.h"

/// The entry of the client library, called by `xeb::Init_BrindorDlls`.
extern "C" WSHARED_API void InitBackpointers()
{
    kernel::StartTextServices();
}
