#pragma once

#include "kernel/sqlite/DumpSink.h"
#include "kernel/sqlite/DumpText.h"

// A dump as a script of SQL in one transaction, which SQLite's own shell can run too.

namespace kernel::sqlite {

class SqlDumpWriter final : public DumpSink {
public:
    /// With `isLaidOut`, blanks follow the commas and empty lines part the tables.
    SqlDumpWriter(DumpText& text, bool isLaidOut);

    void Command(std::string_view sql) override;
    void BeginRecords(std::string const& table, std::vector<std::string> const& columns) override;
    void Record(std::span<Cell const> cells) override;
    void EndRecords() override;
    void Finish() override;

private:
    DumpText& m_text;
    bool m_isLaidOut;
    std::string m_insertion;
};

/// Gives `sink` the commands of a script, but for those that begin and end its transaction.
/// Throws `xSQLParserError` for a script that stops short of that end.
void ReadSqlDump(std::string_view script, DumpSink& sink);

} // namespace kernel::sqlite
