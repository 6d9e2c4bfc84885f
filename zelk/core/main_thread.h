#pragma once

#include "platform/Export.h"

namespace zelk {

/// Whether the calling thread is the one that loaded the library.
WSHARED_API bool is_main_thread() noexcept;

namespace internal {

/// What the main thread calls whenever it would otherwise block while it waits for a computed value. A host may
/// replace it before it starts other threads; the library only reads it. The default yields the thread and sleeps
/// briefly.
using yield_hook = void (*)() noexcept;
WSHARED_API extern yield_hook g_yield;

/// The initial value of `g_yield`.
WSHARED_API void default_yield() noexcept;

} // namespace internal
} // namespace zelk
