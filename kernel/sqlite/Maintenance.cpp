#include "kernel/sqlite/Maintenance.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/Files.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

/// Runs a check. One that cannot be finished has found a problem too.
void Check(Problems& problems, std::function<void()> const& check)
{
    // What was found before the exception stays in the list, and the caller can go on to its next
    // check. Exceptions of other types pass through.
    try {
        check();
    } catch (xVolumeError const& error) {
        problems.emplace_back(error.get_Param(1).bytes());
    } catch (wsql::xSyntaxOrAccessSQLError const& error) {
        problems.emplace_back(error.get_Param(1).bytes());
    }
}

/// Keeps every other connection out of the file for its life.
class ExclusiveUse {
public:
    explicit ExclusiveUse(Connection& connection) : m_connection(connection)
    {
        connection.Execute("BEGIN EXCLUSIVE");
        // VACUUM cannot run inside a transaction, so the lock has to outlast this one. In
        // exclusive locking mode, COMMIT keeps what BEGIN EXCLUSIVE took.
        connection.Execute("PRAGMA main.locking_mode = EXCLUSIVE");
        connection.Execute("COMMIT");
    }
    ExclusiveUse(ExclusiveUse const&) = delete;
    ExclusiveUse& operator=(ExclusiveUse const&) = delete;

    ~ExclusiveUse()
    {
        try {
            // The lock goes at the next reading.
            m_connection.Execute("PRAGMA main.locking_mode = NORMAL");
            m_connection.Execute("PRAGMA main.schema_version");
        } catch (...) {
            // Then it goes at a later one.
        }
    }

private:
    Connection& m_connection;
};

} // namespace

Problems FindProblems(Connection& connection, TableShape const* table)
{
    std::string const pragma = "PRAGMA " + SchemaName(table && table->isTemporary) + ".";
    std::string const subject = table ? "(" + Quoted(table->name) + ")" : "";
    Problems problems;
    Check(problems, [&] {
        for (Query finding = connection.Prepare(pragma + "integrity_check" + subject); finding.Step();) {
            if (finding.Text(0) != "ok")
                problems.push_back(finding.Text(0));
        }
    });
    Check(problems, [&] {
        for (Query orphan = connection.Prepare(pragma + "foreign_key_check" + subject); orphan.Step();)
            problems.push_back(DescribeOrphan(orphan.Text(0), orphan.Integer(1), orphan.Text(2)));
    });
    return problems;
}

std::string DescribeOrphan(std::string_view table, int64_t rowId, std::string_view parent)
{
    return "The record " + std::to_string(rowId) + " of " + Quoted(table) + " points at no record of " +
           Quoted(parent) + ".";
}

// The result depends on the problems alone, even when `report` is null. Two problems give two
// lines at `kLow`, and at `kNormal` also "Problems found: 2."
bool Report(Problems const& problems, I_OStream* report, EVerboseLevel level)
{
    auto const write = [&](std::string const& line) { report->put(String(line + "\n").c_str()); };
    if (report && level >= EVerboseLevel::kLow)
        std::ranges::for_each(problems, write);
    if (report && level >= EVerboseLevel::kNormal)
        write(problems.empty() ? "No problems found." : "Problems found: " + std::to_string(problems.size()) + ".");
    return problems.empty();
}

void RequireSound(Problems const& problems)
{
    if (!problems.empty())
        Fail<xVolumeError>("Damage remains: " + problems.front());
}

uint64_t SizeOf(Connection& connection, TableShape const& table)
{
    // With TRUE, dbstat sums the pages of each b-tree into one row. A table of 3 pages and an
    // index of 1, at 4096 bytes each, give 16384.
    auto const sizeOf = [&](std::string const& name) {
        return static_cast<uint64_t>(connection.Integer("SELECT pgsize FROM dbstat(?, TRUE) WHERE name = ?",
                                                        {SchemaName(table.isTemporary), name}));
    };
    uint64_t size = sizeOf(table.name);
    for (IndexShape const& index : table.indexes)
        size += sizeOf(index.name);
    return size;
}

void Vacuum(Connection& connection, std::string const& file, uint32_t pageSize)
{
    // A plain VACUUM would renumber the rowids. Copying back goes through the journal, so it can be cut short safely.
    ExclusiveUse const exclusive(connection);
    // Destruction runs in reverse: the copy closes first, then the scratch file object goes, and
    // the exclusive use ends last.
    std::optional<ScratchFile> scratch;
    if (!file.empty())
        scratch.emplace(file);
    std::string const copyName =
        scratch ? scratch->path()
                : "file:/compact-" + std::to_string(reinterpret_cast<uintptr_t>(&connection)) + "?vfs=memdb";

    // Opened before the VACUUM, since a memdb database lasts only while a connection to it is
    // open. VACUUM INTO accepts an existing target only if it is empty.
    Connection copy(copyName);
    if (pageSize != 0)
        connection.Execute("PRAGMA main.page_size = " + std::to_string(pageSize));
    connection.Execute("VACUUM main INTO ?", {copyName});
    copy.CopyTo(connection);
}

} // namespace kernel::sqlite
