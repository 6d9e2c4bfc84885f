// What the database bindings add to a call of the kernel: unboxing, converting and wrapping.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Sql/Hooks.h"
#include "XEB/publ/Values/ToValue.h"
#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "zelk/brindor/Database.h"
#include "zelk/collections/List.h"
#include "zelk/modules/method_access.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;

/// A database in memory with an empty table `t (a, b)`.
struct Fixture {
    Fixture()
    {
        xeb::Init_BrindorDlls(false);
        auto const made = xeb::wsql::CreateLocalSQLDatabase(xeb::EStorageType::kStorage_RAM);
        sql = made;
        kernel = made->get_Database();
        kernel->Create();
        sql->SqlExecute("CREATE TABLE t (a, b)");
        db = brindor::Database(kernel);
    }

    xeb::smart_ptr<xeb::wsql::I_SqlDatabase> sql;
    xeb::smart_ptr<xeb::I_Database> kernel;
    Any db;
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

char const* const INSERT = "INSERT INTO t VALUES (?, ?)";

/// A property that the kernel answers without SQL: what is left is the binding's own cost.
void bound_property(benchmark::State& state)
{
    Any const& db = fixture().db;
    meta_property_untyped const isRemote("isRemote");
    for (auto _ : state) {
        Any remote = db.propertyValue(isRemote);
        benchmark::DoNotOptimize(remote);
    }
}

void kernel_insert(benchmark::State& state)
{
    auto const& sql = fixture().sql;
    for (auto _ : state) {
        auto values = xeb::make_smart<xeb::ArrayOfSmartPtrs<xeb::smart_ptr<xeb::I_Value>>>();
        values->AddItem(xeb::toValue_llong(7));
        values->AddItem(xeb::toValue_text(xeb::String("seven")));
        benchmark::DoNotOptimize(sql->SqlExecute(INSERT, values));
    }
}

void bound_insert(benchmark::State& state)
{
    Any const& db = fixture().db;
    List<Any> const bindings{Any(7), Any("seven")};
    for (auto _ : state) {
        Any count = call_method(db, "sqlExecute", INSERT, bindings);
        benchmark::DoNotOptimize(count);
    }
}

BENCHMARK(bound_property);
/// CPython's binding of SQLite answers this property of a connection without SQL too.
bench::CPythonPeer const property("bound_property", "import sqlite3\nconnection = sqlite3.connect(':memory:')",
                                  "connection.in_transaction");
BENCHMARK(kernel_insert);
BENCHMARK(bound_insert);

// The property read is held to CPython's in the same run, with the time that its target in units meant on this machine.
// Of ours, only the kernel's count of its database (one atomic increment and one decrement) is atomic, and CPython
// counts without atomics: where that pair costs 16 ns in place of 5, the row takes about 11 ns more of the 160 ns that
// its target allows.
bench::Comparison const comparisons[] = {
    {"bound_property", "cpython_bound_property", 4},
    {"bound_insert", "kernel_insert", 2},
};

} // namespace
