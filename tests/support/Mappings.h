#pragma once

#include <string>

namespace test {

/// The flags that the system keeps for the mapping that holds `at`, as its own listing of the process's memory names
/// them, or the empty text where no mapping holds it.
std::string mapping_flags(void const* at);

/// Whether the mapping that holds `at` asks the system for its large pages.
bool asks_for_large_pages(void const* at);

} // namespace test
