#include "zelk/logging/log.h"

#include "zelk/values/String.h"

#include <cstdio>

namespace zelk {

void log_error(Any const& message)
{
    std::fputs(String("ERROR: {}\n").arg(message).c_str(), stderr);
}

void log_warning(Any const& message)
{
    std::fputs(String("WARNING: {}\n").arg(message).c_str(), stderr);
}

} // namespace zelk
