#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// The flags that the system keeps for the mapping that holds `at`, as its own listing of the process's memory names
/// them, or the empty text where no mapping holds it.
std::string mapping_flags(void const* at);

/// Whether the mapping that holds `at` asks the system for its large pages.
bool asks_for_large_pages(void const* at);

/// A mapping of the process's memory: its addresses from `start` up to `end`, and whether it asks the system for its
/// large pages.
struct mapping {
    uintptr_t start;
    uintptr_t end;
    bool largePages;
};

/// The mappings of the process, in the order in which they lie.
std::vector<mapping> mappings();

/// Whether the system backs the page of the system that holds `at` with memory; false where no mapping holds it.
bool resident(void const* at);

} // namespace test
