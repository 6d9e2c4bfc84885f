// Inserting rows of four fields through a bound statement of the bindings, against SQLite's own interface.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Sql/Hooks.h"
#include "bench/Comparison.h"
#include "zelk/brindor/Database.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zelk;

constexpr int kRows = 100'000;
char const* const CREATE = "CREATE TABLE t (a INTEGER, b TEXT, c REAL, d INTEGER)";
char const* const INSERT = "INSERT INTO t VALUES (?, ?, ?, ?)";

// Passes a good result through, so calls can be nested, and throws on an error result, so that a
// failed call ends the run instead of being timed as work.
Any checked(Any const& result)
{
    if (internal::is_error_result(result))
        throw std::runtime_error("the database refused: " + display(result).toStdString());
    return result;
}

/// The texts of the second field, made once so that neither side pays for them.
std::vector<std::string> const& names()
{
    static std::vector<std::string> const made = [] {
        std::vector<std::string> all;
        for (int row = 1; row <= kRows; ++row)
            all.push_back("name " + std::to_string(row));
        return all;
    }();
    return made;
}

void sqlite_inserts(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK ||
        sqlite3_exec(raw, CREATE, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("SQLite cannot make the table");
    for (auto _ : state) {
        // One transaction holds all the rows, so an iteration pays for one commit and not for one
        // per row.
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, INSERT, -1, &statement, nullptr);
        for (int row = 1; row <= kRows; ++row) {
            // Rows count from 1 and the vector from 0: row 1 takes "name 1" at index 0.
            std::string const& name = names()[row - 1];
            sqlite3_bind_int64(statement, 1, row);
            // SQLITE_STATIC tells SQLite to keep the pointer without copying the text. That needs
            // bytes which outlive the step, and the static vector behind `names()` is not changed
            // once made.
            sqlite3_bind_text(statement, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, row * 0.5);
            sqlite3_bind_int64(statement, 4, row % 7);
            if (sqlite3_step(statement) != SQLITE_DONE)
                throw std::runtime_error("SQLite refused a row");
            // A statement that has been stepped takes no new bindings until it is reset. The reset
            // keeps the old values, but the next row replaces all four.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        // Emptying the table stays outside the measured time, and lets each iteration start from
        // no rows.
        state.PauseTiming();
        sqlite3_exec(raw, "DELETE FROM t", nullptr, nullptr, nullptr);
        // The count is that of the DELETE just run, so it also proves that every insert of this
        // iteration arrived.
        if (sqlite3_changes(raw) != kRows)
            throw std::runtime_error("SQLite inserted " + std::to_string(sqlite3_changes(raw)) + " rows");
        state.ResumeTiming();
    }
    sqlite3_close(raw);
}

void statement_inserts(benchmark::State& state)
{
    xeb::Init_BrindorDlls(false);
    auto const sql = xeb::wsql::CreateLocalSQLDatabase(xeb::EStorageType::kStorage_RAM);
    auto const kernel = sql->get_Database();
    kernel->Create();
    Any const db = brindor::Database(kernel);
    checked(call_method(db, "sqlExecute", CREATE));
    for (auto _ : state) {
        Any const insert = checked(call_method(db, "createStatement", INSERT));
        for (int row = 1; row <= kRows; ++row) {
            checked(call_method(insert, "bindInt", 1, row));
            checked(call_method(insert, "bindString", 2, names()[row - 1]));
            checked(call_method(insert, "bindDouble", 3, row * 0.5));
            checked(call_method(insert, "bindInt", 4, row % 7));
            // The call separates one row from the next, so it is made kRows - 1 times. The last
            // row stays bound for `sqlExecute` below; three rows would need it after the first and
            // the second only.
            if (row < kRows)
                checked(call_method(insert, "addBindRow"));
        }
        checked(call_method(insert, "sqlExecute"));
        state.PauseTiming();
        Any const deleted = checked(call_method(db, "sqlExecute", "DELETE FROM t"));
        // The result of the DELETE is compared as a number of rows, the same check as on SQLite's
        // side.
        if (!(deleted == kRows))
            throw std::runtime_error("the statement inserted " + display(deleted).toStdString() + " rows");
        state.ResumeTiming();
    }
}

BENCHMARK(sqlite_inserts)->Unit(benchmark::kMillisecond);
BENCHMARK(statement_inserts)->Unit(benchmark::kMillisecond);
bench::Comparison const inserts("statement_inserts", "sqlite_inserts", 1.5, "sql_insert");

} // namespace
