#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "bench/JsonText.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/modules/startup.h"
#include "zelk/types/JsonFormat.h"

#include <benchmark/benchmark.h>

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

/// CPython reads the same text as a str; it writes the same data, read once, and checks once that the text is the same.
bench::CPythonPeer const peers[] = {
    {"json_document_read", "import json", "json.loads(text)", bench::json_records},
    {"json_document_write",
     "import json\nd = json.loads(text)\nif json.dumps(d, separators=(',', ':')) != text:\n    raise ValueError('the text differs from the text that was read')",
     "json.dumps(d, separators=(',', ':'))", bench::json_records},
};

bench::Comparison const comparisons[] = {
    {"json_document_read", bench::kCJsonRead, 0.8, "json_read"},
    {"json_document_write", bench::kCJsonWrite, 0.6, "json_write"},
    {"json_document_read", "cpython_json_document_read", 0.7, "json_read_cpython"},
    {"json_document_write", "cpython_json_document_write", 0.45, "json_write_cpython"},
};

} // namespace
