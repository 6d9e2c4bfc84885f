// An export grows linearly: one of many records costs about as much as many exports of a few.

#include "XEB/publ/Sql/CursorExport.h"

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Values/ToValue.h"
#include "bench/Comparison.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xeb;

constexpr int kRecords = 100'000;
// Divides kRecords evenly, so both benchmarks export the same number of records: one export of
// 100,000 against 100 exports of 1,000.
constexpr int kSmallExport = 1'000;

/// The same number and text in every row.
class RepeatingCursor : public RefCounted<wsql::I_SqliteCursor> {
public:
    explicit RepeatingCursor(int rows) : m_rowsLeft(rows) {}

    uint32_t get_FieldCount() const override { return 2; }
    String const& get_FieldName(uint32_t index) const override { return m_names[index]; }
    // Answers true once per row and then false: with 2 rows, true, true, false. A cursor is
    // therefore spent after one walk, and each export below gets a new one.
    bool Step() override { return m_rowsLeft-- > 0; }
    smart_ptr<I_Value> get_Value(uint32_t index) const override { return m_values[index]; }

private:
    int m_rowsLeft;
    String m_names[2] = {"id", "name"};
    // Made once per cursor and handed out for every row, which keeps the cursor's own cost low.
    // The ampersand and quotes give the writers characters to escape.
    smart_ptr<I_Value> m_values[2] = {toValue_long(123456), toValue_string("Smith & \"Sons\"")};
};

void export_records(benchmark::State& state, int perExport)
{
    Init_BrindorDlls(false);
    for (auto _ : state) {
        for (int done = 0; done < kRecords; done += perExport) {
            benchmark::DoNotOptimize(wsql::CursorToJSON(make_smart<RepeatingCursor>(perExport)));
            benchmark::DoNotOptimize(wsql::CursorToXML(make_smart<RepeatingCursor>(perExport)));
        }
    }
}

void cursor_export(benchmark::State& state)
{
    export_records(state, kRecords);
}

void cursor_export_in_pieces(benchmark::State& state)
{
    export_records(state, kSmallExport);
}

BENCHMARK(cursor_export);
BENCHMARK(cursor_export_in_pieces);
// Linear growth gives a ratio near 1, while quadratic growth would push it towards 100.
bench::Comparison const linearGrowth("cursor_export", "cursor_export_in_pieces", 2);

} // namespace
