#include "platform/Debugger.h"

#include <csignal>
#include <fstream>
#include <string>

namespace platform {

bool isDebuggerAttached()
{
    // The kernel names the tracer's process, or 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        constexpr std::string_view KEY = "TracerPid:";
        if (line.starts_with(KEY))
            return line.find_first_not_of(" \t0", KEY.size()) != std::string::npos;
    }
    return false;
}

void breakIntoDebugger()
{
    if (isDebuggerAttached())
        std::raise(SIGTRAP);
}

} // namespace platform
