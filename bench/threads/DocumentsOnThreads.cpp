// Documents read and dropped per second on 1, 2, 4 and 8 threads that each read and drop their own, and on as many
// pairs of threads of which one reads the documents and the other drops them, for the bench's four shapes; beside
// CPython on one thread, reading each with `json.loads` and dropping it. Each row's items per second are the documents
// of all its threads. Apart, the first read of a process and its drop, for a run of that row alone.
// tools/threads-side-by-side runs this program from two builds in turn and prints the table.

#include "bench/CPythonPeer.h"
#include "bench/HandOff.h"
#include "bench/JsonShapes.h"
#include "bench/LargeRecords.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/modules/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

/// A shape, with the most pairs of threads that hand its documents on: each holds up to three at once.
struct shape {
    char const* name;
    std::string const& (*text)();
    int pairs;
};

// The large records at the size of which eight threads hold one each in well under 2 GB, and four pairs their twelve,
// beside what the machine's other work holds.
constexpr shape kShapes[] = {
    {"catalog", bench::json_catalog, 8},
    {"geometry", bench::json_geometry, 8},
    {"social", bench::json_social, 8},
    {"large", bench::large_records_on_threads, 4},
};

/// Each thread reads its own documents and drops each.
void documents(benchmark::State& state, std::string const& (*text)())
{
    zelk_init();
    zelk::String const own(text());
    for (auto _ : state) {
        if (zelk::JsonDocument::fromString(own).is_error()) {
            state.SkipWithError("The text is no JSON.");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

/// The first document that a process reads, and its drop: only where a filter leaves it the one row of its run. The
/// text is made before the clock runs, and its memory does not come from the objects' heap.
void first(benchmark::State& state, std::string const& (*text)())
{
    zelk_init();
    zelk::String const own(text());
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        std::optional<zelk::Result<zelk::JsonDocument>> read(zelk::JsonDocument::fromString(own));
        auto const read_end = std::chrono::steady_clock::now();
        bool const failed = read->is_error();
        read.reset();
        auto const end = std::chrono::steady_clock::now();
        if (failed) {
            state.SkipWithError("The text is no JSON.");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["read"] = std::chrono::duration<double>(read_end - start).count();
        state.counters["drop"] = std::chrono::duration<double>(end - read_end).count();
    }
}

bench::HandOff hand_offs[8];

/// The first thread of each pair reads documents and hands each to the second, which drops it; only the documents
/// read count.
void handed(benchmark::State& state, std::string const& (*text)())
{
    zelk_init();
    zelk::String const own(text());
    bench::PairSide side(hand_offs, state.thread_index());
    for (auto _ : state)
        side.pass(own);
    if (!side.read())
        state.SkipWithError("The text is no JSON.");
    if (side.reader())
        state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] bool const kRows = [] {
    for (auto const& [name, text, pairs] : kShapes) {
        auto* const row = benchmark::RegisterBenchmark((std::string("documents_") + name).c_str(), documents, text);
        row->UseRealTime();
        for (int threads = 1; threads <= 8; threads *= 2)
            row->Threads(threads);
        auto* const pairRow = benchmark::RegisterBenchmark((std::string("handed_") + name).c_str(), handed, text);
        pairRow->UseRealTime();
        for (int count = 1; count <= pairs; count *= 2)
            pairRow->Threads(2 * count);
        benchmark::RegisterBenchmark((std::string("first_") + name).c_str(), first, text)
            ->Iterations(1)
            ->UseManualTime();
    }
    return true;
}();

/// CPython reads the same text as a str, with its cyclic collector on as in the bench's other rows, and drops what it
/// read at once.
bench::CPythonPeer const peers[] = {
    {"documents_catalog", "import json", "json.loads(text)", bench::json_catalog},
    {"documents_geometry", "import json", "json.loads(text)", bench::json_geometry},
    {"documents_social", "import json", "json.loads(text)", bench::json_social},
    {"documents_large", "import json", "json.loads(text)", bench::large_records_on_threads},
};

} // namespace
