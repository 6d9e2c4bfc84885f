#include "tests/fuzz/support/Fuzz.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

void fuzz::require(bool holds, std::source_location where)
{
    if (holds)
        return;
    std::cerr << where.file_name() << ':' << where.line() << ": a requirement does not hold\n";
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::run({reinterpret_cast<char const*>(data), size});
    return 0;
}

/// A few bytes may describe a vast picture or set. Such a `malloc` fails, as it would on a small machine.
extern "C" [[gnu::visibility("default")]] char const* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}
