#pragma once

#include "platform/Export.h"

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/// Builds the module "zelk" and runs the queued init handlers. The host calls it before it uses the object system.
/// Any thread may call it; once it has answered true it does nothing more, and after false it may be tried again.
/// Called from inside its own run, it answers false. It leaves no error handler installed.
WSHARED_API bool zelk_init(void);

/// Stops the thread pool: queued tasks are dropped and running ones finish. The host calls it at the end; a failure
/// to stop is silent.
WSHARED_API void zelk_fini(void);

#ifdef __cplusplus
}
#endif
