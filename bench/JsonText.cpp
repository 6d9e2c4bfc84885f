/*
 * Builds one array of records a single time and measures cJSON on it, reading in one benchmark and
 * writing in the other. Both take the text from `json_records`, which must be laid out just as
 * cJSON prints it without white space, since the writer is checked against it.
 */
#include "bench/JsonText.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

namespace bench {
namespace {

constexpr int kRecords = 10'000;

std::string make_records()
{
    std::string text = "[";
    for (int i = 0; i < kRecords; ++i) {
        std::string const number = std::to_string(i);
        text += i == 0 ? "" : ",";
        text += R"({"id":)" + number + R"(,"name":"Customer )" + number + R"(","email":"customer)" + number;
        // A quarter is exact in binary, so each balance prints back as it was read: record 0 ends
        // in `"balance":0.25,"active":false}`.
        text += R"(@example.com","balance":)" + number + R"(.25,"active":)" + (i % 3 == 0 ? "false}" : "true}");
    }
    return text + "]";
}

void cjson_read(benchmark::State& state)
{
    std::string const& text = json_records();
    for (auto _ : state) {
        cJSON* const document = cJSON_Parse(text.c_str());
        if (!document)
            state.SkipWithError("The text is no JSON.");
        cJSON_Delete(document);
    }
}
BENCHMARK(cjson_read);

/// Writes the records, read once, without white space; the text is released each round.
void cjson_write(benchmark::State& state)
{
    std::string const& text = json_records();
    cJSON* const document = cJSON_Parse(text.c_str());
    if (!document) {
        state.SkipWithError("The text is no JSON.");
        return;
    }
    char* const check = cJSON_PrintUnformatted(document);
    bool const same = check && text == check;
    cJSON_free(check);
    // No return here: a state skipped before its loop runs no rounds, and the document is still
    // released at the end.
    if (!same)
        state.SkipWithError("The unformatted text differs from the text that was read.");
    for (auto _ : state) {
        char* const printed = cJSON_PrintUnformatted(document);
        benchmark::DoNotOptimize(printed);
        cJSON_free(printed);
    }
    cJSON_Delete(document);
}
BENCHMARK(cjson_write);

} // namespace

std::string const& json_records()
{
    static std::string const text = make_records();
    return text;
}

} // namespace bench
