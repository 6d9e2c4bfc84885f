/*
 * Moves the content of a database or table through a DumpSink. Walk reads a connection and Read
 * parses a file, and both feed a sink without knowing what it does. WriteDump joins Walk to a
 * format writer, the two loading functions join Read to a loader, and CopyStructure joins Walk
 * directly to a loader with no file between. Walk finishes its sink last, so a failure on the way
 * leaves it unfinished.
 */
#include "kernel/sqlite/Dump.h"

#include "kernel/sqlite/Catalogue.h"
#include "kernel/sqlite/DumpLoaders.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlDump.h"
#include "kernel/sqlite/SqlText.h"
#include "kernel/sqlite/XmlDump.h"
#include "kernel/text/Converters.h"

namespace kernel::sqlite {
namespace {

char const* EncodingOf(DumpFile const& file)
{
    return IsDefaultEncoding(file.encoding) ? kDefaultEncoding : file.encoding;
}

// This also validates the type. Callers ask it first, so an unknown type is refused before a file
// is opened or written.
bool IsXml(DumpFile const& file)
{
    if (file.type != DumpType::kSQL && file.type != DumpType::kXML)
        Refuse("dumps of the type " + std::to_string(file.type));
    return file.type == DumpType::kXML;
}

// The views are of literals, so DumpText can keep one without copying it.
std::string_view LineEndOf(OS_Type system)
{
    switch (system) {
    case OS_Type::kMac: return "\r";
    case OS_Type::kWindows: return "\r\n";
    default: return "\n";
    }
}

void WalkRecords(Connection& source, std::string const& name, std::string const& qualifiedName,
                 std::vector<std::string> const& columns, DumpSink& sink)
{
    // Without an index, SQLite gives the records in the order of their rowids.
    Query record = source.Prepare("SELECT " + QuotedList(columns) + " FROM " + qualifiedName + " NOT INDEXED");
    // A table without records gives the sink neither BeginRecords nor EndRecords. The first step
    // is taken here, which is why the loop tests at its end.
    if (!record.Step())
        return;
    sink.BeginRecords(name, columns);
    // The same cells are filled again for each record, so a sink may use them only until Record
    // returns.
    std::vector<Cell> cells(columns.size());
    do {
        for (size_t column = 0; column < cells.size(); ++column)
            cells[column] = record[column];
        sink.Record(cells);
    } while (record.Step());
    sink.EndRecords();
}

void WalkRecords(Connection& source, TableShape const& table, DumpSink& sink)
{
    std::vector<std::string> columns = table.StoredColumns();
    // The rowid goes in front when the table has a name for it and no serial column: a and b
    // become rowid, a and b.
    if (auto const rowId = table.definition.RowIdName(); rowId && table.serialColumn.empty())
        columns.insert(columns.begin(), *rowId);
    WalkRecords(source, table.name, table.QualifiedName(), columns, sink);
}

/// The tables come first and what depends on them last, so that no trigger sees the records arrive.
void Walk(Connection& source, TableShape const* only, EDumpData data, DumpSink& sink)
{
    bool const hasStructure = data != EDumpData::kRecordsOnly;
    bool const hasRecords = data != EDumpData::kStructureOnly;
    // With a table, this reads that table's own schema and filters by its name; without one, ?1 is
    // NULL and the filter lets everything through. The condition is joined by AND without
    // brackets, so an OR in it would need its own.
    auto const commands = [&](std::string const& condition) {
        return source.Texts("SELECT sql FROM " + SchemaName(only && only->isTemporary) + ".sqlite_master WHERE " +
                                condition + " AND (?1 IS NULL OR tbl_name = ?1 COLLATE NOCASE) ORDER BY rowid",
                            {only ? Cell(only->name) : Cell()});
    };
    auto const dumpCommands = [&](std::string const& condition) {
        for (std::string const& sql : hasStructure ? commands(condition) : std::vector<std::string>())
            sink.Command(sql);
    };

    // Within one savepoint the many queries see a single state of the database, even if another
    // connection writes meanwhile.
    Savepoint reading(source);
    std::string const isVirtual = "sql LIKE 'CREATE VIRTUAL TABLE%'";
    // Asked before the sink gets its first command, so a refusal leaves no partial output.
    if (hasRecords && !commands(isVirtual).empty())
        Refuse("dumps of the records of virtual tables");

    for (auto const& table : ReadTableShapes(source)) {
        // A single table is matched by its qualified name, which tells a temporary table from a
        // permanent one of the same name. A dump of everything leaves out the temporary ones.
        if (only ? table->QualifiedName() != only->QualifiedName() : table->isTemporary)
            continue;
        if (hasStructure)
            sink.Command(table->sql);
        // The catalogue's rows are structure.
        if (table->name == Catalogue::kTableName ? hasStructure : hasRecords)
            WalkRecords(source, *table, sink);
    }
    // SQLite makes its counter table along with the first AUTOINCREMENT table and keeps it after
    // that table is dropped. Without such a table in the dump, the target would have no counter
    // table and the DELETE would fail.
    if (!only && data == EDumpData::kStructureAndRecords &&
        !commands("type = 'table' AND sql LIKE '%AUTOINCREMENT%'").empty() &&
        IsInSchema(source, kCounterTable, false)) {
        // Loading the records has already set counters in the target. If the highest rowid is 5
        // but the source has counted to 9, the target stands at 5, so its rows are cleared and the
        // source's put in.
        sink.Command("DELETE FROM " + std::string(kCounterTable));
        WalkRecords(source, kCounterTable, "main." + std::string(kCounterTable), {"name", "seq"}, sink);
    }
    dumpCommands(isVirtual);
    // Virtual tables have the type 'table' and so are not repeated here. Indexes that SQLite makes
    // by itself have no SQL and come back with their table.
    dumpCommands("type <> 'table' AND sql IS NOT NULL");
    if (!only && hasStructure)
        sink.Command("PRAGMA user_version = " + std::to_string(source.Integer("PRAGMA main.user_version")));
    reading.Commit();
    sink.Finish();
}

void Read(DumpFile const& file, DumpSink& sink)
{
    bool const isXml = IsXml(file);
    std::string text = DumpText::Read(PathOf(file.location), EncodingOf(file));
    if (isXml)
        ReadXmlDump(std::move(text), sink);
    else
        ReadSqlDump(text, sink);
}

} // namespace

void WriteDump(Connection& source, TableShape const* table, EDumpData data, DumpFile const& file,
               DumpLayout const& layout)
{
    bool const isXml = IsXml(file);
    if (data < EDumpData::kStructureOnly || data > EDumpData::kRecordsOnly)
        Refuse("dumps with the content " + std::to_string(static_cast<int>(data)));
    std::string const path = PathOf(file.location);
    // The test comes before DumpText is made, and it relies on the order of FileState: kDatabase
    // and what follows it count as databases.
    if (Connection::Probe(path) >= Connection::FileState::kDatabase)
        Fail<xOSFileError>(path + " is a database, which a dump must not replace.");

    DumpText text(path, EncodingOf(file), LineEndOf(layout.lineEnds));
    if (isXml) {
        XmlDumpWriter writer(text, EncodingOf(file), layout.isLaidOut);
        Walk(source, table, data, writer);
    } else {
        SqlDumpWriter writer(text, layout.isLaidOut);
        Walk(source, table, data, writer);
    }
}

void LoadDatabase(DumpFile const& file, std::string const& path)
{
    // This stands outside the try, so that a failure to create the file does not delete what was
    // already at the path.
    CreateNewFile(path);
    try {
        // The connection and loader are local to the try, so they are closed before the handler
        // removes the files.
        Connection target(path);
        DatabaseLoader loader(target);
        Read(file, loader);
    } catch (...) {
        RemoveDatabaseFiles(path);
        throw;
    }
}

void LoadRecords(DumpFile const& file, Connection& target, TableShape const& table)
{
    RecordLoader loader(target, table);
    Read(file, loader);
}

void CopyStructure(Connection& source, Connection& target)
{
    // The structure is built in memory first, so the target stays as it was until CopyTo. The page
    // size is set before any table exists, because SQLite fixes it once the database has content.
    Connection copy(Connection::kInMemory);
    copy.Execute("PRAGMA page_size = " + std::to_string(source.Integer("PRAGMA main.page_size")));
    DatabaseLoader loader(copy);
    Walk(source, nullptr, EDumpData::kStructureOnly, loader);
    copy.CopyTo(target);
}

} // namespace kernel::sqlite
