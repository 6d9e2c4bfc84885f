/*
 * Compiled into the library, so callers get its version, not their headers'.
 */
#include "platform/Version.h"

namespace platform {

char const* libraryVersion() noexcept
{
    return WSHARED_VERSION;
}

} // namespace platform
