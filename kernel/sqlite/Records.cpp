/*
 * Reads and changes records by rowid, and converts between rowids, RecIDs, OIDs and row sets. A
 * Selection becomes SQL in two halves that must be used together: IsSelected gives a condition
 * with exactly one parameter, and SelectionParameter gives the value for it. Values are bound
 * without being copied, so they have to outlive the run of the command.
 */
#include "kernel/sqlite/Records.h"

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/I_SetIterator.h"
#include "XEB/publ/Sets/RowSet.h"

namespace kernel::sqlite {
namespace {

// An OID has the table's ID in its upper 32 bits and the RecID in its lower 32.
constexpr int kTableIdShift = 32;

/// Binds `values` to the first parameters.
void BindAll(Query& query, std::vector<Assignment> const& values)
{
    for (size_t index = 0; index < values.size(); ++index)
        query.Bind(index, values[index].value.get());
}

smart_ptr<I_RowSet> Fill(smart_ptr<I_Set> set, RowIds const& rowIds)
{
    std::vector<uint32_t> recIDs(rowIds.size());
    std::ranges::transform(rowIds, recIDs.begin(), ToRecID);
    // Relies on the ascending order of `rowIds`, which is not checked here.
    set->AppendSorted_123(recIDs.data(), recIDs.data() + recIDs.size());
    return MakeNewRowSet(std::move(set));
}

} // namespace

uint32_t ToRecID(int64_t rowId)
{
    if (rowId < 1 || rowId > UINT32_MAX)
        Fail<xTableError>("The row " + std::to_string(rowId) + " is outside the range of RecIDs.");
    return static_cast<uint32_t>(rowId);
}

uint32_t Saturated(int64_t count)
{
    // For example, -1 becomes 0 and 5000000000 becomes 4294967295.
    return static_cast<uint32_t>(std::clamp<int64_t>(count, 0, UINT32_MAX));
}

std::optional<uint32_t> RecIDOf(int64_t oid, int32_t tableId)
{
    // The cast keeps the lower 32 bits: 12884901893 is RecID 5 of table 3, and gives nothing for
    // any other table.
    return oid >> kTableIdShift == tableId ? std::optional(static_cast<uint32_t>(oid)) : std::nullopt;
}

int64_t ToOID(int32_t tableId, uint32_t recID)
{
    return recID == 0 ? 0 : int64_t{tableId} << kTableIdShift | recID;
}

Selection ToSelection(I_RowSet const* set)
{
    // No set selects all records, whereas an empty set gives an empty list, which selects none.
    if (!set)
        return std::nullopt;
    RowIds rowIds;
    smart_ptr<I_SetIterator> const item = set->MakeNewIterator();
    for (bool isThere = item && item->First(); isThere; isThere = item->Next())
        rowIds.push_back(**item);
    std::ranges::sort(rowIds);
    return rowIds;
}

smart_ptr<I_RowSet> MakeArraySet(RowIds const& rowIds)
{
    return Fill(make_smart<ArraySet>(static_cast<uint32_t>(rowIds.size())), rowIds);
}

smart_ptr<I_RowSet> MakeBitSet(RowIds const& rowIds, int64_t lastRowId)
{
    // A `lastRowId` beyond the range is clamped, while a rowid in the list that is out of range
    // throws.
    return Fill(make_smart<BitSet>(Saturated(lastRowId)), rowIds);
}

std::string IsSelected(std::string const& rowId, Selection const& selection)
{
    // True for each record, as the parameter is then bound to NULL. The condition keeps its one
    // parameter in this case too, so callers need not count differently.
    if (!selection)
        return "? IS NULL";
    return rowId + (selection->size() == 1 ? " = ?" : " IN (SELECT value FROM json_each(?))");
}

Datum SelectionParameter(Selection const& selection)
{
    if (!selection)
        return {};
    if (selection->size() == 1)
        return Datum(selection->front());

    // Rowids 4 and 7 give "[4,7]", which json_each splits into rows. An empty selection gives "[]"
    // and matches nothing. However long the list, it takes one parameter, so SQLite's limit on
    // parameters does not matter.
    std::string list;
    for (int64_t const rowId : *selection)
        list += (list.empty() ? "" : ",") + std::to_string(rowId);
    return Datum("[" + list + "]");
}

bool HasRecord(Connection& connection, TableShape const& table, int64_t rowId)
{
    return connection.Prepare("SELECT 1 FROM " + table.QualifiedName() + " WHERE " + table.RowId() + " = ?", {rowId})
        .Step();
}

void RequireRecord(Connection& connection, TableShape const& table, int64_t rowId)
{
    if (!HasRecord(connection, table, rowId))
        Fail<xTableError>("The table " + Quoted(table.name) + " has no record " + std::to_string(rowId) + ".");
}

int64_t InsertRecord(Connection& connection, TableShape const& table, std::vector<Assignment> const& values)
{
    // The rowid is always named: that refuses a table without one, and leaves no list empty.
    std::string columns;
    bool namesRowId = false;
    for (Assignment const& assignment : values) {
        columns += (columns.empty() ? "" : ", ") + Quoted(assignment.column);
        namesRowId = namesRowId || assignment.column == table.serialColumn;
    }
    // The rowid's placeholder comes last and is left unbound, thus NULL, which lets SQLite choose
    // the number. With two values there are three placeholders.
    if (!namesRowId)
        columns += (columns.empty() ? "" : ", ") + table.RowId();

    // Takes the record back if its rowid turns out not to be a RecID.
    Savepoint savepoint(connection);
    Query insert = connection.Prepare("INSERT INTO " + table.QualifiedName() + " (" + columns + ") VALUES (" +
                                      Placeholders(values.size() + !namesRowId) + ")");
    BindAll(insert, values);
    // An insert can add nothing without an error, through a conflict clause or a trigger that
    // ignores the record.
    if (insert.Run() == 0)
        Fail<xConstraintError>("The table " + Quoted(table.name) + " has turned the record down.");
    uint32_t const recID = ToRecID(connection.get_LastRowId());
    savepoint.Commit();
    return recID;
}

void UpdateRecords(Connection& connection, TableShape const& table, Selection const& selection,
                   std::vector<Assignment> const& values)
{
    // An empty SET list would not be valid SQL.
    if (values.empty())
        return;
    std::string list;
    for (Assignment const& assignment : values)
        list += (list.empty() ? "" : ", ") + Quoted(assignment.column) + " = ?";

    Datum const selected = SelectionParameter(selection);
    Query update = connection.Prepare("UPDATE " + table.QualifiedName() + " SET " + list + " WHERE " +
                                      IsSelected(table.RowId(), selection));
    BindAll(update, values);
    // The condition stands behind the SET list, so its parameter follows the values: after two
    // values, at 0 and 1, it has index 2.
    update.Bind(values.size(), selected.get());
    update.Run();
}

int64_t UpdateRecord(Connection& connection, TableShape const& table, int64_t rowId,
                     std::vector<Assignment> const& values)
{
    // An UPDATE that matches no record succeeds silently, hence the check.
    RequireRecord(connection, table, rowId);
    auto const serial = std::ranges::find(values, table.serialColumn, &Assignment::column);
    // Setting the serial column changes the rowid. ToRecID runs before the update, so a number out
    // of range throws while the record is still unchanged.
    int64_t const renumbered = serial == values.end() ? rowId : ToRecID(serial->value.get().integer);
    UpdateRecords(connection, table, RowIds{rowId}, values);
    return renumbered;
}

void DeleteRecords(Connection& connection, TableShape const& table, Selection const& selection)
{
    // Only the absence of a selection leaves out the WHERE and deletes all records. An empty
    // selection keeps it and deletes none.
    std::string const condition = selection ? " WHERE " + IsSelected(table.RowId(), selection) : "";
    Query deletion = connection.Prepare("DELETE FROM " + table.QualifiedName() + condition);
    Datum const selected = SelectionParameter(selection);
    // Without the WHERE there is no parameter to bind, and SQLite would refuse the index.
    if (selection)
        deletion.Bind(0, selected.get());
    deletion.Run();
}

} // namespace kernel::sqlite
