#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

WSHARED_API int GetProcessorCount();

/// The number of processors, but at least 2.
WSHARED_API unsigned GetOptimalThreadCount();

/// The physical memory in bytes.
WSHARED_API uint64_t getTotalSystemMemory();

/// The text in the slot `gKernelVersionString`.
WSHARED_API char const* GetKernelVersionString();

/// True: callers ask it to learn whether paths may hold any Unicode character.
WSHARED_API bool IsWindowsNTFamilyOS();

struct DLLVERSIONINFO {
    uint32_t cbSize = sizeof(DLLVERSIONINFO);
    uint32_t dwMajorVersion = 0;
    uint32_t dwMinorVersion = 0;
    uint32_t dwBuildNumber = 0;
    uint32_t dwPlatformID = 0;
};

// The versions of the Windows shell, its common controls and other Windows libraries. Linux has
// none of them, so each query gives 0, its answer for "not there", and leaves its outputs alone.
WSHARED_API int32_t GetCommCtrlVersion();
WSHARED_API int GetCommCtrlVersion(uint32_t* major, uint32_t* minor);
WSHARED_API int32_t GetShellVersion();
WSHARED_API int GetShellVersion(uint32_t* major, uint32_t* minor);
WSHARED_API int GetDllVersion(char const* fileName, DLLVERSIONINFO* version);
WSHARED_API int GetDllVersion(void* module, DLLVERSIONINFO* version);

} // namespace xeb
