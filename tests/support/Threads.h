#pragma once

#include <functional>

namespace test {

/// Runs `work(0)` to `work(count - 1)`, each on a thread of its own, all starting at the same
/// moment, and waits for them.
void run_together(int count, std::function<void(int)> const& work);

/// Runs `run_together(count, work)` `rounds` times, with `prepare(round)` alone before each round, on threads that
/// are started once. Threads meet this way far sooner than they start, above all under a sanitizer, so a race test
/// can have as many meetings in much less time.
void run_rounds(int count, int rounds, std::function<void(int)> const& prepare, std::function<void(int)> const& work);

} // namespace test
