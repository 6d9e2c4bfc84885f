#pragma once

#include <functional>

namespace test {

/// Runs `work(0)` to `work(count - 1)`, each on a thread of its own, all starting at the same
/// moment, and waits for them.
void run_together(int count, std::function<void(int)> const& work);

} // namespace test
