#pragma once

#include "kernel/sqlite/DumpSink.h"
#include "kernel/sqlite/Rebuild.h"

// A dump comes from outside: its commands run only on connections that are confined to their own database.
// Each loader takes effect when it is finished, and not at all otherwise.

namespace kernel::sqlite {

/// Fills a new database, whose connection is of no other use afterwards.
class DatabaseLoader final : public DumpSink {
public:
    explicit DatabaseLoader(Connection& target);

    void Command(std::string_view sql) override;
    void BeginRecords(std::string const& table, std::vector<std::string> const& columns) override;
    void Record(std::span<Cell const> cells) override;
    void Finish() override;

private:
    Connection& m_target;
    std::optional<Savepoint> m_savepoint;
    std::string m_insertion;
};

/// Adds the records of one table's dump to a table, by the names of the columns, and passes over its structure. They
/// keep their rowids when the table is empty.
class RecordLoader final : public DumpSink {
public:
    RecordLoader(Connection& target, TableShape const& table);

    void Command(std::string_view sql) override;
    void BeginRecords(std::string const& table, std::vector<std::string> const& columns) override;
    void Record(std::span<Cell const> cells) override;
    void Finish() override;

private:
    Connection& m_target;
    TableShape const& m_table;
    /// A child may come before its parent, so the links are checked at the end.
    UnenforcedLinks m_unenforced;
    Savepoint m_savepoint;
    std::optional<int64_t> m_orphansBefore;
    bool m_keepsRowIds;
    /// Evaluates the values of an INSERT.
    Connection m_evaluator{Connection::kInMemory};
    std::optional<std::string> m_sourceName;
    std::string m_insertion;
    /// The cell that has the dump's rowid, when that is not kept.
    std::optional<size_t> m_droppedCell;
};

} // namespace kernel::sqlite
