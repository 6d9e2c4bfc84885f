// Walking the records of a cursor as maps, against stepping the same query with SQLite's own interface.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Sql/Hooks.h"
#include "bench/Comparison.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/Location.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace zelk;

constexpr int kRecords = 100'000;
char const* const SELECT = "SELECT a, b, c, d FROM t";

// Turns an error result into an exception, so that a failed statement ends the run instead of
// leaving a wrong table to be timed.
Any checked(Any const& result)
{
    if (internal::is_error_result(result))
        throw std::runtime_error("the database refused: " + display(result).toStdString());
    return result;
}

/// A database file of `kRecords` records of four fields, made through the bindings, and opened by both sides.
struct Records {
    // The random number in the file name keeps runs at the same time from sharing a file.
    Records()
        : path(std::filesystem::temp_directory_path() /
               ("cursor-walk-" + std::to_string(std::random_device()()) + ".wdb"))
    {
        xeb::Init_BrindorDlls(false);
        auto const sql = xeb::wsql::CreateLocalSQLDatabase(xeb::EStorageType::kStorage_Disk);
        auto const kernel = sql->get_Database();
        // The location has to be set before Create, which makes the file there.
        kernel->put_Location(brindor::Location(zelk::String(path.string())).getLocationPtr());
        kernel->Create();
        db = brindor::Database(kernel);
        checked(call_method(db, "sqlExecute", "CREATE TABLE t (a INTEGER, b TEXT, c REAL, d INTEGER)"));
        Any const insert = checked(call_method(db, "createStatement", "INSERT INTO t VALUES (?, ?, ?, ?)"));
        // Record 10, for example, becomes (10, "name 10", 5.0, 3).
        for (int record = 1; record <= kRecords; ++record) {
            checked(call_method(insert, "bindInt", 1, record));
            checked(call_method(insert, "bindString", 2, "name " + std::to_string(record)));
            checked(call_method(insert, "bindDouble", 3, record * 0.5));
            checked(call_method(insert, "bindInt", 4, record % 7));
            // addBindRow closes a row and makes room for the next. The last record skips it and is
            // taken by sqlExecute as it stands, so that no extra row follows it.
            if (record < kRecords)
                checked(call_method(insert, "addBindRow"));
        }
        checked(call_method(insert, "sqlExecute"));
        // Opened only after the insert has run, so this second, read-only connection sees all the
        // records.
        if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("SQLite cannot open the file");
    }

    ~Records()
    {
        sqlite3_close(raw);
        std::filesystem::remove(path);
    }

    std::filesystem::path path;
    Any db;
    sqlite3* raw = nullptr;
};

Records& records()
{
    // Built on the first call and shared by both benchmarks; the file is removed when the program
    // exits. Both callers ask for it before their timed loop, so building it is not measured.
    static Records made;
    return made;
}

void sqlite_steps(benchmark::State& state)
{
    sqlite3* const raw = records().raw;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Prepared anew in each iteration, because the cursor side also starts its query from the
        // text each time.
        sqlite3_prepare_v2(raw, SELECT, -1, &statement, nullptr);
        int64_t sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Reads all four columns, so that SQLite has to decode every field and not just step
            // over the rows.
            sum += sqlite3_column_int64(statement, 0) + sqlite3_column_bytes(statement, 1) +
                   static_cast<int64_t>(sqlite3_column_double(statement, 2)) + sqlite3_column_int64(statement, 3);
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(sum);
    }
}

void cursor_records(benchmark::State& state)
{
    Any const& db = records().db;
    for (auto _ : state) {
        auto const cursor = brindor::Cursor::cast(checked(call_method(db, "sqlSelect", SELECT))).unwrap();
        int64_t count = 0;
        for (brindor::CursorRecord const& record : cursor) {
            benchmark::DoNotOptimize(record);
            ++count;
        }
        // A walk that ended early would look fast, so a wrong count stops the run.
        if (count != kRecords)
            throw std::runtime_error("the cursor has " + std::to_string(count) + " records");
    }
}

BENCHMARK(sqlite_steps)->Unit(benchmark::kMillisecond);
BENCHMARK(cursor_records)->Unit(benchmark::kMillisecond);
// The walk through maps may take up to five times as long as the bare steps; the last argument
// puts it in the closing table as cursor_walk.
bench::Comparison const walk("cursor_records", "sqlite_steps", 5, "cursor_walk");

} // namespace
