#include "bench/Comparison.h"
#include "bench/JsonText.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/modules/startup.h"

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

bench::Comparison const comparison("json_document_read", bench::kCJsonRead, 0.7, "json_read");

} // namespace
