#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "bench/JsonShapes.h"
#include "bench/JsonText.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/modules/startup.h"
#include "zelk/objects/release_lines.h"
#include "zelk/types/JsonFormat.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// Reads the records into a document of arrays and objects, and releases it.
void json_document_read(benchmark::State& state)
{
    zelk_init();
    zelk::String const text(bench::json_records());
    for (auto _ : state) {
        if (zelk::JsonDocument::fromString(text).is_error())
            state.SkipWithError("The text is no JSON.");
    }
}
BENCHMARK(json_document_read);

/// Writes the records, read once, as compact text: the very bytes that were read.
void json_document_write(benchmark::State& state)
{
    zelk_init();
    auto const document = zelk::JsonDocument::fromString(zelk::String(bench::json_records()));
    if (document.is_error()) {
        state.SkipWithError("The text is no JSON.");
        return;
    }
    zelk::JsonDocument const records = document.unwrap();
    if (records.toString(zelk::JsonFormat::COMPACT).toStdString() != bench::json_records()) {
        state.SkipWithError("The compact text differs from the text that was read.");
        return;
    }
    for (auto _ : state) {
        zelk::String text = records.toString(zelk::JsonFormat::COMPACT);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(json_document_write);

/// Reads a document of another shape and releases it, as `json_document_read` does the records.
void json_shape_read(benchmark::State& state, std::string const& (*shape)())
{
    zelk_init();
    zelk::String const text(shape());
    for (auto _ : state) {
        if (zelk::JsonDocument::fromString(text).is_error())
            state.SkipWithError("The text is no JSON.");
    }
}
BENCHMARK_CAPTURE(json_shape_read, json_catalog_read, bench::json_catalog)->Name("json_catalog_read");
BENCHMARK_CAPTURE(json_shape_read, json_geometry_read, bench::json_geometry)->Name("json_geometry_read");
BENCHMARK_CAPTURE(json_shape_read, json_social_read, bench::json_social)->Name("json_social_read");

/// The documents whose release is timed, each with the word that names its rows.
struct released_document {
    char const* name;
    std::string const& (*text)();
};
constexpr released_document kReleasedDocuments[] = {
    {"document", bench::json_records},
    {"catalog", bench::json_catalog},
    {"geometry", bench::json_geometry},
    {"social", bench::json_social},
};

/// Registers `run` for each of those documents as `json_NAME_SUFFIX`, timed by hand.
bool for_each_released_document(char const* suffix, void (*run)(benchmark::State&, std::string const& (*)()))
{
    for (auto const& [name, text] : kReleasedDocuments)
        benchmark::RegisterBenchmark((std::string("json_") + name + suffix).c_str(), run, text)->UseManualTime();
    return true;
}

/// Reads a document each round and times its release alone: the end of the one handle on what was read, which lets
/// go of every value in it.
void json_release(benchmark::State& state, std::string const& (*shape)())
{
    zelk_init();
    zelk::String const text(shape());
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start;
        {
            auto const read = zelk::JsonDocument::fromString(text);
            if (read.is_error()) {
                state.SkipWithError("The text is no JSON.");
                break;
            }
            start = std::chrono::steady_clock::now();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
[[maybe_unused]] bool const kReleaseRows = for_each_released_document("_release", json_release);

/// The floor of a release: a document read as `json_release` reads it, of which only the lines that the release of its
/// objects must read are read, in the order in which the release visits them, asked for ahead of their reads. Nothing
/// is written or freed while the clock runs; the document is dropped after.
void json_release_floor(benchmark::State& state, std::string const& (*shape)())
{
    zelk_init();
    zelk::String const text(shape());
    for (auto _ : state) {
        auto const read = zelk::JsonDocument::fromString(text);
        if (read.is_error()) {
            state.SkipWithError("The text is no JSON.");
            break;
        }
        auto const start = std::chrono::steady_clock::now();
        uint64_t const sum = zelk::internal::release_lines::read(*zelk::internal::object_of(read));
        auto const end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
[[maybe_unused]] bool const kReleaseFloorRows = for_each_released_document("_release_floor", json_release_floor);

/// The blocks of the kept sizes that the release of the document frees, by size, as `release_lines::blocks` finds
/// them; none, with the row marked as failed, where the text is no JSON.
std::optional<std::vector<zelk::internal::release_lines::blocks_of_size>>
blocks_of_document(benchmark::State& state, std::string const& (*shape)())
{
    zelk_init();
    auto const read = zelk::JsonDocument::fromString(zelk::String(shape()));
    if (read.is_error()) {
        state.SkipWithError("The text is no JSON.");
        return std::nullopt;
    }
    return zelk::internal::release_lines::blocks(*zelk::internal::object_of(read));
}

/// The pace of memory under a release: as many blocks of the same sizes as the release of a document frees, laid end
/// to end, of each of which two lines are read and one written, as a release reads an object's kind and counts and
/// writes its count. Each round first writes the whole untimed, as a read writes the objects that it makes, so that the
/// walk finds the cache as the release does after its read.
void json_release_stream(benchmark::State& state, std::string const& (*shape)())
{
    constexpr size_t LINE = 64;
    auto const document = blocks_of_document(state, shape);
    if (!document)
        return;
    auto const& sizes = *document;
    size_t bytes = 0;
    for (auto const& size : sizes)
        bytes += size.bytes * size.count;
    std::unique_ptr<std::byte, decltype(&std::free)> const stream(
        static_cast<std::byte*>(std::aligned_alloc(LINE, (bytes + LINE - 1) / LINE * LINE)), &std::free);
    if (!stream) {
        state.SkipWithError("No memory for the stream.");
        return;
    }
    for (auto _ : state) {
        std::memset(stream.get(), 1, bytes);
        auto const start = std::chrono::steady_clock::now();
        uint64_t sum = 0;
        std::byte* block = stream.get();
        for (auto const& size : sizes) {
            for (size_t index = 0; index < size.count; ++index, block += size.bytes) {
                auto* const counts = reinterpret_cast<uint64_t*>(block + LINE);
                sum += *reinterpret_cast<uint64_t const*>(block) + *counts;
                *counts = 0;
            }
        }
        auto const end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    size_t count = 0;
    for (auto const& size : sizes)
        count += size.count;
    state.counters["blocks"] = static_cast<double>(count);
}
[[maybe_unused]] bool const kReleaseStreamRows = for_each_released_document("_release_stream", json_release_stream);

/// The floor of a read: the blocks that a read of the document takes and keeps, each at its size and from the
/// allocator that the read takes it from (objects, watcher lists and tables from `allocate_block`, the storage of more
/// items or registrations than a list keeps inside itself from the C heap), taken in the order in which the reader
/// makes them, as `release_lines::in_turns` finds them in a document read once; of each, the lines that the layout
/// makes a read write: of an object its first line, its kind, and its second, its counts and the pointers to its own
/// members, and every line past its header, where its kind's fields lie; of any other block every line. Then they are
/// freed in the order in which the drop of the document frees them, as the read rows drop each document they read. No
/// text is read and no value decoded, and the reader's own blocks, which it frees before it ends, are none of them.
void json_read_floor(benchmark::State& state, std::string const& (*shape)())
{
    constexpr size_t LINE = 64;
    constexpr size_t HEADER_BYTES = 4 * LINE;
    using zelk::internal::release_lines;
    zelk_init();
    std::optional<release_lines::blocks_in_turns> turns;
    {
        auto const read = zelk::JsonDocument::fromString(zelk::String(shape()));
        if (read.is_error()) {
            state.SkipWithError("The text is no JSON.");
            return;
        }
        turns = release_lines::in_turns(*zelk::internal::object_of(read));
    }
    auto const& made = turns->made;
    auto const& freed = turns->freed;
    if (freed.size() != made.size()) {
        state.SkipWithError("The drop frees other blocks than the read makes.");
        return;
    }
    std::vector<std::byte*> blocks(made.size());
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        for (size_t index = 0; index != made.size(); ++index) {
            auto const& block = made[index];
            auto* const taken = static_cast<std::byte*>(block.fromHeap ? ::operator new(block.bytes)
                                                                       : zelk::internal::allocate_block(block.bytes));
            *reinterpret_cast<uint64_t*>(taken) = index;
            if (block.holdsObject)
                *reinterpret_cast<uint64_t*>(taken + LINE) = index;
            for (size_t line = block.holdsObject ? HEADER_BYTES : LINE; line < block.bytes; line += LINE)
                *reinterpret_cast<uint64_t*>(taken + line) = index;
            blocks[index] = taken;
        }
        for (size_t const index : freed) {
            if (made[index].fromHeap)
                ::operator delete(blocks[index], made[index].bytes);
            else
                zelk::internal::free_block(blocks[index], made[index].bytes);
        }
        auto const end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["blocks"] = static_cast<double>(made.size());
}
[[maybe_unused]] bool const kReadFloorRows = for_each_released_document("_read_floor", json_read_floor);

/// Writes a document of another shape, read once, as compact text, after checking once that it is the text that the
/// writer gives for it: the text read without its layout, its numbers with at most six decimals and its escapes only
/// where a JSON string needs them.
void json_shape_write(benchmark::State& state, std::string const& (*shape)())
{
    zelk_init();
    auto const read = zelk::JsonDocument::fromString(zelk::String(shape()));
    if (read.is_error()) {
        state.SkipWithError("The text is no JSON.");
        return;
    }
    zelk::JsonDocument const document = read.unwrap();
    if (document.toString(zelk::JsonFormat::COMPACT).toStdString() != bench::json_written(shape())) {
        state.SkipWithError("The compact text differs from the text that the writer gives for the text read.");
        return;
    }
    for (auto _ : state) {
        zelk::String text = document.toString(zelk::JsonFormat::COMPACT);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(json_shape_write, json_catalog_write, bench::json_catalog)->Name("json_catalog_write");
BENCHMARK_CAPTURE(json_shape_write, json_geometry_write, bench::json_geometry)->Name("json_geometry_write");
BENCHMARK_CAPTURE(json_shape_write, json_social_write, bench::json_social)->Name("json_social_write");

/// CPython's side of a shape's writing: its compact text, beyond ASCII as it is, which it checks once to read back as
/// the data.
constexpr char const* kShapeWriteSetup =
    "import json\nd = json.loads(text)\nif json.loads(json.dumps(d, separators=(',', ':'), ensure_ascii=False)) != "
    "d:\n    raise ValueError('the text does not read back as the data')";
constexpr char const* kShapeWrite = "json.dumps(d, separators=(',', ':'), ensure_ascii=False)";

/// CPython's side of a release: each round reads the text untimed, and only the `del` of the one name bound to what it
/// read is timed. The cyclic collector is on, as in the other rows; a `del` allocates nothing, so it never runs there.
constexpr char const* kReadUntimed = "d = json.loads(text)";
constexpr char const* kRelease = "del d";

/// CPython reads the same text as a str; it writes the same data, read once, and checks once that the text is the same.
bench::CPythonPeer const peers[] = {
    {"json_document_read", "import json", "json.loads(text)", bench::json_records},
    {"json_document_write",
     "import json\nd = json.loads(text)\nif json.dumps(d, separators=(',', ':')) != text:\n    raise ValueError('the text differs from the text that was read')",
     "json.dumps(d, separators=(',', ':'))", bench::json_records},
    {"json_catalog_read", "import json", "json.loads(text)", bench::json_catalog},
    {"json_geometry_read", "import json", "json.loads(text)", bench::json_geometry},
    {"json_social_read", "import json", "json.loads(text)", bench::json_social},
    {"json_catalog_write", kShapeWriteSetup, kShapeWrite, bench::json_catalog},
    {"json_geometry_write", kShapeWriteSetup, kShapeWrite, bench::json_geometry},
    {"json_social_write", kShapeWriteSetup, kShapeWrite, bench::json_social},
    {"json_document_release", "import json", {kReadUntimed}, kRelease, bench::json_records},
    {"json_catalog_release", "import json", {kReadUntimed}, kRelease, bench::json_catalog},
    {"json_geometry_release", "import json", {kReadUntimed}, kRelease, bench::json_geometry},
    {"json_social_release", "import json", {kReadUntimed}, kRelease, bench::json_social},
};

bench::Comparison const comparisons[] = {
    {"json_document_read", bench::kCJsonRead, 0.8, "json_read"},
    {"json_document_write", bench::kCJsonWrite, 0.6, "json_write"},
    {"json_document_read", "cpython_json_document_read", 0.7, "json_read_cpython"},
    {"json_document_write", "cpython_json_document_write", 0.45, "json_write_cpython"},
    {"json_catalog_read", "cpython_json_catalog_read", 1.0, "json_catalog_read"},
    {"json_geometry_read", "cpython_json_geometry_read", 1.0, "json_geometry_read"},
    {"json_social_read", "cpython_json_social_read", 1.0, "json_social_read"},
    {"json_catalog_write", "cpython_json_catalog_write", 0.5, "json_catalog_write"},
    {"json_geometry_write", "cpython_json_geometry_write", 0.5, "json_geometry_write"},
    {"json_social_write", "cpython_json_social_write", 0.5, "json_social_write"},
    {"json_document_release", "cpython_json_document_release", 3.0, "json_document_release"},
    {"json_catalog_release", "cpython_json_catalog_release", 3.0, "json_catalog_release"},
    {"json_geometry_release", "cpython_json_geometry_release", 3.0, "json_geometry_release"},
    {"json_social_release", "cpython_json_social_release", 3.0, "json_social_release"},
    {"json_document_read", "json_document_read_floor", 1.5, "json_document_read_to_floor"},
    {"json_catalog_read", "json_catalog_read_floor", 1.5, "json_catalog_read_to_floor"},
    {"json_geometry_read", "json_geometry_read_floor", 1.5, "json_geometry_read_to_floor"},
    {"json_social_read", "json_social_read_floor", 1.5, "json_social_read_to_floor"},
    {"json_document_read_floor", "cpython_json_document_read", 0.0},
    {"json_catalog_read_floor", "cpython_json_catalog_read", 0.0},
    {"json_geometry_read_floor", "cpython_json_geometry_read", 0.0},
    {"json_social_read_floor", "cpython_json_social_read", 0.0},
    {"json_document_release", "json_document_release_floor", 1.5, "json_document_release_to_floor"},
    {"json_catalog_release", "json_catalog_release_floor", 1.5, "json_catalog_release_to_floor"},
    {"json_geometry_release", "json_geometry_release_floor", 1.5, "json_geometry_release_to_floor"},
    {"json_social_release", "json_social_release_floor", 1.5, "json_social_release_to_floor"},
    {"json_document_release_floor", "cpython_json_document_release", 0.0},
    {"json_catalog_release_floor", "cpython_json_catalog_release", 0.0},
    {"json_geometry_release_floor", "cpython_json_geometry_release", 0.0},
    {"json_social_release_floor", "cpython_json_social_release", 0.0},
    {"json_document_release", "json_document_release_stream", 2.0, "json_document_release_to_stream"},
    {"json_catalog_release", "json_catalog_release_stream", 2.0, "json_catalog_release_to_stream"},
    {"json_geometry_release", "json_geometry_release_stream", 2.0, "json_geometry_release_to_stream"},
    {"json_social_release", "json_social_release_stream", 2.0, "json_social_release_to_stream"},
    {"json_document_release_floor", "json_document_release_stream", 1.5},
    {"json_catalog_release_floor", "json_catalog_release_stream", 1.5},
    {"json_geometry_release_floor", "json_geometry_release_stream", 1.5},
    {"json_social_release_floor", "json_social_release_stream", 1.5},
    {"json_document_release_stream", "cpython_json_document_release", 0.0},
    {"json_catalog_release_stream", "cpython_json_catalog_release", 0.0},
    {"json_geometry_release_stream", "cpython_json_geometry_release", 0.0},
    {"json_social_release_stream", "cpython_json_social_release", 0.0},
};

} // namespace
