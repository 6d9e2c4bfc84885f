/*
 * Writes a dump as SQL commands and splits such a script into commands again. The constructor
 * opens the transaction and Finish commits it; in between, BeginRecords prepares the start of the
 * INSERT that each Record repeats.
 */
#include "kernel/sqlite/SqlDump.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

namespace kernel::sqlite {

SqlDumpWriter::SqlDumpWriter(DumpText& text, bool isLaidOut) : m_text(text), m_isLaidOut(isLaidOut)
{
    Command("PRAGMA foreign_keys = OFF");
    Command("BEGIN");
}

void SqlDumpWriter::Command(std::string_view sql)
{
    // SQLite keeps a comment at the end of a definition, and that would swallow the semicolon.
    m_text << TextOf(Tokenize(sql)) << ";";
    m_text.EndLine();
}

void SqlDumpWriter::BeginRecords(std::string const& table, std::vector<std::string> const& columns)
{
    m_insertion = "INSERT INTO " + Quoted(table) + " (" + QuotedList(columns) + ") VALUES (";
}

void SqlDumpWriter::Record(std::span<Cell const> cells)
{
    // The first cell is preceded by the whole start of the INSERT, each later one by a comma.
    std::string_view separator = m_insertion;
    for (Cell const& cell : cells)
        m_text << std::exchange(separator, m_isLaidOut ? ", " : ",") << Literal(cell);
    m_text << ");";
    m_text.EndLine();
}

void SqlDumpWriter::EndRecords()
{
    if (m_isLaidOut)
        m_text.EndLine();
}

void SqlDumpWriter::Finish()
{
    Command("COMMIT");
    m_text.Finish();
}

void ReadSqlDump(std::string_view script, DumpSink& sink)
{
    bool isInTransaction = false;
    for (std::string_view command = TakeCommand(script); !command.empty(); command = TakeCommand(script)) {
        std::string_view rest = command;
        Token const first = TakeToken(rest);
        if (first.IsOneOf({"BEGIN", "COMMIT", "END"}))
            isInTransaction = first.Is("BEGIN");
        else
            sink.Command(command);
    }
    // Commands have reached the sink by now, but without Finish, so the sink can tell a broken
    // script from a whole one.
    if (isInTransaction)
        Fail<wsql::xSQLParserError>("The dump is not complete.");
    sink.Finish();
}

} // namespace kernel::sqlite
