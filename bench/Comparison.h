#pragma once

#include <string>

namespace bench {

/// The benchmark of one atomic increment and one decrement: the baseline only of a case whose work is that pair, since
/// its cost differs between machines far more than the other work does.
inline constexpr char const* kUnit = "unit";

/// Declares, as a global beside the benchmarks, that the one called `name` should take at most
/// `target` times as long as the one called `baseline`; a `target` of 0 sets none, for a ratio that is only shown. A
/// benchmark that measures several sides at once gives each as a counter of seconds, named "benchmark/counter" here.
/// The run prints a line for each. A comparison with a `headline` is one of the system's closing cases: the run ends
/// with their table, each under that name.
struct Comparison {
    Comparison(std::string name, std::string baseline, double target, std::string headline = {});

    std::string name;
    std::string baseline;
    double target;
    std::string headline;
};

} // namespace bench
