/*
 * Answers questions about the machine: processor count and memory come from the platform layer,
 * the kernel text from a slot, and the Windows queries are constants.
 */
#include "XEB/publ/Util_classes/SystemFacts.h"

#include "XEB/publ/Core/Slots.h"
#include "platform/System.h"

#include <algorithm>

namespace xeb {

int GetProcessorCount()
{
    return platform::processorCount();
}

unsigned GetOptimalThreadCount()
{
    // One processor gives 2, eight give 8. The lower bound also keeps the cast from wrapping a
    // negative count.
    return static_cast<unsigned>(std::max(GetProcessorCount(), 2));
}

uint64_t getTotalSystemMemory()
{
    // Asked for once, at the first call.
    static uint64_t const total = platform::physicalMemory();
    return total;
}

char const* GetKernelVersionString()
{
    return gKernelVersionString;
}

bool IsWindowsNTFamilyOS()
{
    return true;
}

int32_t GetCommCtrlVersion()
{
    return 0;
}

int GetCommCtrlVersion(uint32_t*, uint32_t*)
{
    return 0;
}

int32_t GetShellVersion()
{
    return 0;
}

int GetShellVersion(uint32_t*, uint32_t*)
{
    return 0;
}

int GetDllVersion(char const*, DLLVERSIONINFO*)
{
    return 0;
}

int GetDllVersion(void*, DLLVERSIONINFO*)
{
    return 0;
}

} // namespace xeb
