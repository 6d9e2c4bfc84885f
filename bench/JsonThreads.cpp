// Documents read and dropped on eight threads, each thread alone while the others sleep and all of them at once, as
// `calls_on_threads` measures calls: each thread its own document of the bench's shapes, and pairs of threads of which
// one reads the documents and the other drops them, as a server's reader and its consumer share work.

#include "bench/Comparison.h"
#include "bench/HandOff.h"
#include "bench/JsonShapes.h"
#include "bench/LargeRecords.h"
#include "bench/ThreadTurns.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/modules/startup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kThreads = 8;

/// Reads `documents` of `text` and drops each; false for a text that is no JSON.
bool read_and_drop(zelk::String const& text, int documents)
{
    for (int document = 0; document < documents; ++document) {
        if (zelk::JsonDocument::fromString(text).is_error())
            return false;
    }
    return true;
}

/// A shape's documents, read and dropped on each thread: `documents` in a turn, which on one thread alone takes a few
/// milliseconds or more, in a few rounds, so that a row takes about a second where eight threads go as fast as one.
void json_read_threads(benchmark::State& state, std::string const& (*shape)(), int documents)
{
    zelk_init();
    zelk::String const text(shape());
    bench::ThreadTurns turns(state);
    bool read = true;
    for (auto _ : state)
        turns.round([&] { read = read_and_drop(text, documents) && read; });
    if (!read)
        state.SkipWithError("The text is no JSON.");
    turns.count(state, documents);
}

/// A shape's row, `json_NAME_read_threads`: the documents of a turn and the rounds.
struct shape_on_threads {
    char const* name;
    std::string const& (*text)();
    int documents;
    int rounds;
};

// The large records at the size of which eight threads hold one each at once in well under 2 GB, beside what the
// machine's other work holds.
constexpr shape_on_threads kShapes[] = {
    {"catalog", bench::json_catalog, 1, 5},
    {"geometry", bench::json_geometry, 1, 3},
    {"social", bench::json_social, 4, 5},
    {"large", bench::large_records_on_threads, 1, 3},
};

[[maybe_unused]] bool const kShapeRows = [] {
    for (auto const& [name, text, documents, rounds] : kShapes) {
        benchmark::RegisterBenchmark((std::string("json_") + name + "_read_threads").c_str(), json_read_threads, text,
                                     documents)
            ->Threads(kThreads)
            ->Iterations(rounds);
    }
    return true;
}();

bench::HandOff hand_offs[kThreads / 2];

/// The documents that a reader gives its consumer in a turn: so that the consumer drops one while the next is read.
constexpr int kHandedPerTurn = 2;

/// The geometry read on one thread of each pair and dropped on the other: each pair alone, and four pairs together.
/// Each of the two times its own side of the turn, which for the consumer ends with the last drop.
void json_handoff_threads(benchmark::State& state)
{
    zelk_init();
    zelk::String const text(bench::json_geometry());
    bench::ThreadTurns turns(state, 2);
    bench::PairSide side(hand_offs, state.thread_index());
    for (auto _ : state) {
        turns.round([&] {
            for (int document = 0; document < kHandedPerTurn; ++document)
                side.pass(text);
        });
    }
    if (!side.read())
        state.SkipWithError("The text is no JSON.");
    turns.count(state, kHandedPerTurn);
}
BENCHMARK(json_handoff_threads)->Threads(kThreads)->Iterations(3);

// On eight threads each document is held to at most a quarter more time than on one thread alone, read and dropped on
// one thread or handed from one to the other.
bench::Comparison const comparisons[] = {
    {"json_catalog_read_threads/together", "json_catalog_read_threads/alone", 1.25, "json_catalog_read_threads"},
    {"json_geometry_read_threads/together", "json_geometry_read_threads/alone", 1.25, "json_geometry_read_threads"},
    {"json_social_read_threads/together", "json_social_read_threads/alone", 1.25, "json_social_read_threads"},
    {"json_large_read_threads/together", "json_large_read_threads/alone", 1.25, "json_large_read_threads"},
    {"json_handoff_threads/together", "json_handoff_threads/alone", 1.25, "json_handoff_threads"},
};

} // namespace
