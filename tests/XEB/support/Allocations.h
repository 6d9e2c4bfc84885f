#pragma once

#include <cstddef>
#include <functional>

namespace test {

/// How often this thread calls `operator new` during `action`. Every test program of the foundation counts them.
size_t count_allocations(std::function<void()> const& action);

} // namespace test
