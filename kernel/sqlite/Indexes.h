#pragma once

#include "kernel/sqlite/TableShape.h"

// An index is suspended by giving it a condition that no record meets. It then holds nothing and costs nothing, but
// SQLite keeps its definition in step with renames until it is resumed.

namespace kernel::sqlite {

/// Indexes one column. A unique index is never suspended.
void CreateIndex(Connection& connection, TableShape const& table, std::string const& column, bool unique,
                 bool suspended);
void DropIndex(Connection& connection, TableShape const& table, IndexShape const& index);
/// Drops the indexes of all records by `column` alone that are, or are not, `unique`. Those of constraints stay.
void DropIndexesOn(Connection& connection, TableShape const& table, std::string const& column, bool unique);

bool IsSuspended(IndexShape const& index);
/// Suspends or resumes all indexes of a table but the unique ones.
void SuspendIndexes(Connection& connection, TableShape const& table, bool suspend);

} // namespace kernel::sqlite
