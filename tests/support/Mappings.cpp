/*
 * Finds the flags of one memory mapping by scanning the process's smaps listing.
 */
#include "tests/support/Mappings.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace test {

std::string mapping_flags(void const* at)
{
    auto const address = reinterpret_cast<uintptr_t>(at);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        char dash = 0;
        std::istringstream fields(line);
        // A mapping's header starts with a range such as 1000-3000 and has its first colon after
        // its first space; in attribute lines like "Size: 8 kB" the colon comes first.
        if (fields >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            inside = start <= address && address < end;
            continue;
        }
        if (inside && line.starts_with("VmFlags:"))
            return line;
    }
    return {};
}

bool asks_for_large_pages(void const* at)
{
    // The leading space matches a whole flag's start.
    return mapping_flags(at).find(" hg") != std::string::npos;
}

} // namespace test
