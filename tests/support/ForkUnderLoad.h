#pragma once

#include <functional>

namespace test {

/// What became of the children that `fork_under_load` forked.
struct ForkedChildren {
    int forks = 0;
    int hung = 0;
    int failed = 0;
};

/// Forks up to `count` children while `threads` threads run `load` over and over, each child running `inChild` and
/// exiting with a failure where it answers false. The first child that does not finish within a few seconds is
/// killed and ends the forks, as does the first that fails: the others are not waited for.
ForkedChildren fork_under_load(int threads, int count, std::function<void()> const& load,
                               std::function<bool()> const& inChild);

} // namespace test
