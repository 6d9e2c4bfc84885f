#pragma once

#include "kernel/sqlite/Catalogue.h"
#include "kernel/sqlite/TableShape.h"

// Keeps the catalogue's entries for tables, fields and links in step with SQLite's schema.

namespace kernel::sqlite {

/// Of a field: its ID in its table.
inline constexpr char kFieldNumber[] = "number";
/// Of a link, which the child's field owns: the entry of the parent table.
inline constexpr char kLinkParent[] = "parent";

/// Adds an entry for each table, field and link that has none, and removes those of things that are gone.
void Reconcile(Catalogue& catalogue, TableShapes const& tables);

/// When one command has taken one table or column away and brought another, it has renamed it: its entry follows.
void FollowRename(Catalogue& catalogue, TableShapes const& before, TableShapes const& after);

/// Makes the entry of a new field, with the next ID of its table.
Catalogue::Id AddField(Catalogue& catalogue, Catalogue::Id table, std::string_view name);

/// The entry of a table; 0 when it has none.
Catalogue::Id EntryOf(Catalogue const& catalogue, TableShape const& table);

/// The column of `parent` that `key` points at; empty when the key is not one that makes a link.
std::string KeyColumn(ForeignKey const& key, TableShape const& parent);

} // namespace kernel::sqlite
