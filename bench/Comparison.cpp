#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace bench {
namespace {

std::vector<Comparison const*>& comparisons()
{
    static std::vector<Comparison const*> all;
    return all;
}

/// Prints the usual table and remembers each benchmark's time per iteration on one thread, and each of its counters.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (Run const& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            m_seconds[run.run_name.function_name] =
                run.real_accumulated_time * double(run.threads) / double(run.iterations);
            for (auto const& [counter, seconds] : run.counters)
                m_seconds[run.run_name.function_name + "/" + counter] = seconds;
        }
    }

    /// The table of every comparison, then that of the closing cases. A case may be compared with several baselines,
    /// so each line names its own.
    void printRatios() const
    {
        std::printf("\n%-26s %-32s %8s %8s\n", "name", "baseline", "ratio", "target");
        for (Comparison const* comparison : comparisons())
            printRatio(comparison->name, *comparison);
        std::printf("\n%-26s %-32s %8s %8s\n", "name", "baseline", "ratio", "target");
        for (Comparison const* comparison : comparisons()) {
            if (!comparison->headline.empty())
                printRatio(comparison->headline, *comparison);
        }
    }

private:
    /// A case whose benchmark or baseline did not run, as with a filter, has no line.
    void printRatio(std::string const& title, Comparison const& comparison) const
    {
        auto const work = m_seconds.find(comparison.name);
        auto const baseline = m_seconds.find(comparison.baseline);
        if (work == m_seconds.end() || baseline == m_seconds.end())
            return;
        std::printf("%-26s %-32s %8.2f", title.c_str(), comparison.baseline.c_str(), work->second / baseline->second);
        if (comparison.target > 0)
            std::printf(" %8.2f\n", comparison.target);
        else
            std::printf(" %8s\n", "-");
    }

    std::map<std::string, double> m_seconds;
};

void unit(benchmark::State& state)
{
    std::atomic<int> count = 1;
    benchmark::DoNotOptimize(&count);
    for (auto _ : state) {
        count.fetch_add(1, std::memory_order_relaxed);
        count.fetch_sub(1, std::memory_order_acq_rel);
    }
}
BENCHMARK(unit);

} // namespace

Comparison::Comparison(std::string name, std::string baseline, double target, std::string headline)
    : name(std::move(name)), baseline(std::move(baseline)), target(target), headline(std::move(headline))
{
    comparisons().push_back(this);
}

} // namespace bench

int main(int argc, char** argv)
{
    // A fifth of a second for each case keeps the whole run under a minute; a flag that the caller gives comes later
    // and so wins.
    static char shorter[] = "--benchmark_min_time=0.2";
    std::vector<char*> arguments(argv, argv + argc + 1);
    arguments.insert(arguments.begin() + 1, shorter);
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
}
