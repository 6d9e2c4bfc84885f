#include "XEB/publ/Documents/JsonParser.h"
#include "bench/Comparison.h"
#include "bench/JsonText.h"

#include <benchmark/benchmark.h>

namespace {

/// The parser changes its text, so each round also pays for a fresh copy.
void json_in_place(benchmark::State& state)
{
    std::string const& original = bench::json_records();
    std::string text;
    for (auto _ : state) {
        text = original;
        xeb::JsonAllocator allocator;
        xeb::JsonValue value;
        char* end = nullptr;
        if (xeb::json_parse(text.data(), &end, &value, allocator) != xeb::JsonParseStatus::Ok)
            state.SkipWithError("The text is no JSON.");
    }
}
BENCHMARK(json_in_place);

bench::Comparison const comparison("json_in_place", bench::kCJsonRead, 0.5, "json_in_place");

} // namespace
