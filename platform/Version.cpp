#include "platform/Version.h"

namespace platform {

char const* library_version() noexcept
{
    return WSHARED_VERSION;
}

} // namespace platform
