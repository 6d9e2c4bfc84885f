#pragma once

#include "XEB/publ/Sets/I_RowSet.h"
#include "kernel/sqlite/Field.h"
#include "kernel/sqlite/TableShape.h"

// Records by their rowids, for tables, cursors and links. Each change is one command, and so happens wholly or not.

namespace kernel::sqlite {

using RowIds = std::vector<int64_t>;
/// Some records of a table or, with nothing, all.
using Selection = std::optional<RowIds>;

/// Throws `xTableError` for a rowid outside 1 to 2^32 - 1.
uint32_t ToRecID(int64_t rowId);
/// A count as the interfaces give it: one that does not fit is the greatest that does.
uint32_t Saturated(int64_t count);
/// The RecID in an OID of the table `tableId`; nothing for another table's.
std::optional<uint32_t> RecIDOf(int64_t oid, int32_t tableId);
/// 0 for the RecID 0.
int64_t ToOID(int32_t tableId, uint32_t recID);

/// In ascending order; a null set selects all.
Selection ToSelection(I_RowSet const* set);
/// `rowIds` is in ascending order.
smart_ptr<I_RowSet> MakeArraySet(RowIds const& rowIds);
smart_ptr<I_RowSet> MakeBitSet(RowIds const& rowIds, int64_t lastRowId);

/// A condition that holds for the selected values of `rowId`, an SQL expression.
std::string IsSelected(std::string const& rowId, Selection const& selection);
/// What that condition's one parameter is bound to.
Datum SelectionParameter(Selection const& selection);

bool HasRecord(Connection& connection, TableShape const& table, int64_t rowId);
/// Throws `xTableError` unless the record is there.
void RequireRecord(Connection& connection, TableShape const& table, int64_t rowId);
/// Gives the new rowid, which is a RecID.
int64_t InsertRecord(Connection& connection, TableShape const& table, std::vector<Assignment> const& values);
void UpdateRecords(Connection& connection, TableShape const& table, Selection const& selection,
                   std::vector<Assignment> const& values);
/// Updates one record, which must be there, and gives the rowid that it has afterwards.
int64_t UpdateRecord(Connection& connection, TableShape const& table, int64_t rowId,
                     std::vector<Assignment> const& values);
void DeleteRecords(Connection& connection, TableShape const& table, Selection const& selection);

} // namespace kernel::sqlite
