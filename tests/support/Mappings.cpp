#include "tests/support/Mappings.h"

#include <fstream>
#include <sstream>

#include <sys/mman.h>
#include <unistd.h>

namespace test {
namespace {

bool asks_for_large_pages(std::string const& flags)
{
    return flags.find(" hg") != std::string::npos;
}

/// Calls `each` with the start, the end and the flags of every mapping of the process, in the order in which they lie.
template <class Each>
void for_each_mapping(Each each)
{
    std::ifstream maps("/proc/self/smaps");
    uintptr_t start = 0;
    uintptr_t end = 0;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t first = 0;
        uintptr_t last = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> first >> dash >> last && dash == '-' && line.find(':') > line.find(' ')) {
            start = first;
            end = last;
        } else if (line.starts_with("VmFlags:")) {
            each(start, end, line);
        }
    }
}

} // namespace

std::string mapping_flags(void const* at)
{
    auto const address = reinterpret_cast<uintptr_t>(at);
    std::string found;
    for_each_mapping([&](uintptr_t start, uintptr_t end, std::string const& flags) {
        if (start <= address && address < end)
            found = flags;
    });
    return found;
}

bool asks_for_large_pages(void const* at)
{
    return asks_for_large_pages(mapping_flags(at));
}

std::vector<mapping> mappings()
{
    std::vector<mapping> found;
    for_each_mapping([&](uintptr_t start, uintptr_t end, std::string const& flags) {
        found.push_back({.start = start, .end = end, .largePages = asks_for_large_pages(flags)});
    });
    return found;
}

bool resident(void const* at)
{
    auto const pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    auto* const page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) / pageBytes * pageBytes);
    unsigned char backed = 0;
    return mincore(page, 1, &backed) == 0 && (backed & 1) != 0;
}

} // namespace test
