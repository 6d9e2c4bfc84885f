#pragma once

#include "platform/Export.h"

#include <cstddef>

extern "C" {

/// A host that has the kernel or the client built in stores its entry here; it is then called in place of loading
/// that library.
WSHARED_API extern void (*gInitBackpointersKernelPtr)();
WSHARED_API extern void (*gInitBackpointersClientPtr)();
}

namespace xeb {

/// Has the back-pointer slots filled (see Slots.h). The host calls it on one thread, before the first `String`.
///
/// It calls the host's entry for that mode when there is one. Otherwise it loads the kernel library or, in client mode
/// or when that fails, the client library, and calls its "InitBackpointers". In client mode it does nothing once the
/// string factory is set. It reports nothing: without a library the slots stay empty.
WSHARED_API void Init_BrindorDlls(bool client);

/// Loads the report library, which then stays loaded, and tells whether that worked.
WSHARED_API bool LoadWProjectDll();

WSHARED_API char const* GetKernelDllName();
WSHARED_API char const* GetClientDllName();
WSHARED_API char const* GetReportDllName();

/// The size of the buffer that `FindComponentsFolder` is given.
inline constexpr size_t kComponentsFolderCapacity = 260;

/// Writes the folder in which the product's components are installed. It ends with "/".
WSHARED_API void FindComponentsFolder(char* folder);

} // namespace xeb
