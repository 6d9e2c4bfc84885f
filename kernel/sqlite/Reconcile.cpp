/*
 * Matches catalogue entries to SQLite's schema by name: found entries keep their ID, absent ones
 * are added and the rest removed. Reconcile handles all tables and fields before any link, because
 * a link refers to its parent's entry. A renamed table or column would lose its entry that way, so
 * FollowRename has to run before Reconcile, while the entries still bear the old names.
 */
#include "kernel/sqlite/Reconcile.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

using enum Catalogue::Kind;
using Id = Catalogue::Id;
using Names = std::vector<std::string>;

// Of a table: the last ID given to one of its fields.
constexpr char kLastFieldNumber[] = "lastFieldNumber";

Names VisibleColumns(TableShape const& table)
{
    Names names;
    for (ColumnDefinition const& column : table.definition.columns) {
        if (!IsHiddenName(column.name))
            names.push_back(column.name);
    }
    return names;
}

Names VisibleTables(TableShapes const& tables, bool temporary)
{
    Names names;
    for (auto const& table : tables) {
        if (table->isTemporary == temporary && !IsHiddenName(table->name))
            names.push_back(table->name);
    }
    return names;
}

/// The old and the new name, when that is all that two lists in the same order differ by.
std::optional<std::pair<std::string, std::string>> OnlyDifference(Names const& before, Names const& after)
{
    auto const [old, fresh] = std::ranges::mismatch(before, after);
    // The order of the tests matters: equal sizes make `fresh` valid wherever `old` is, and `old`
    // must not be the end before it is advanced. From a, b, c to a, x, c gives b and x; from a, b
    // to b, a gives nothing, as the rest differs too.
    if (before.size() != after.size() || old == before.end() || !std::equal(old + 1, before.end(), fresh + 1))
        return std::nullopt;
    return std::pair(*old, *fresh);
}

void RemoveOthers(Catalogue& catalogue, Id owner, Catalogue::Kind kind, std::set<Id> const& kept)
{
    for (Id const id : catalogue.Owned(owner, kind)) {
        if (!kept.contains(id))
            catalogue.Remove(id);
    }
}

void ReconcileFields(Catalogue& catalogue, Id tableId, TableShape const& table)
{
    std::set<Id> kept;
    for (std::string const& name : VisibleColumns(table)) {
        Id id = catalogue.Find(tableId, kField, name);
        if (id == 0)
            id = AddField(catalogue, tableId, name);
        // Set for found entries as well, so that they take on the schema's spelling.
        catalogue.Set(id, Catalogue::kName, name);
        kept.insert(id);
    }
    RemoveOthers(catalogue, tableId, kField, kept);
}

void ReconcileLinks(Catalogue& catalogue, Id fieldId, TableShape const& child, TableShapes const& tables)
{
    // The field's name must already agree with the schema here, as the foreign keys are looked up
    // by it.
    std::string const column = catalogue.Text(fieldId, Catalogue::kName);
    std::set<Id> kept;
    for (ForeignKey const& key : child.definition.foreignKeys) {
        auto const parent = key.IsOn(column) ? FindShape(tables, key.parent, child.isTemporary) : nullptr;
        // A key gets no entry if it is on another column, its parent is absent or hidden, or it
        // does not point at exactly one known column.
        if (!parent || IsHiddenName(parent->name) || KeyColumn(key, *parent).empty())
            continue;

        Id const parentId = EntryOf(catalogue, *parent);
        // Read again for each key, so a link added for an earlier one is found: two keys from this
        // column to the same parent share one entry.
        std::vector<Id> const links = catalogue.Owned(fieldId, kLink);
        auto const known =
            std::ranges::find(links, parentId, [&](Id id) { return catalogue.Integer(id, kLinkParent); });
        // A key without a name gets one from its ends: column customer of orders, pointing at
        // clients, gives orders_customer_clients. An entry that exists keeps its name.
        std::string const name = key.name.empty() ? child.name + "_" + column + "_" + parent->name : key.name;
        Id const id = known != links.end() ? *known : catalogue.Add(kLink, fieldId, name, child.isTemporary);
        catalogue.Set(id, kLinkParent, parentId);
        kept.insert(id);
    }
    RemoveOthers(catalogue, fieldId, kLink, kept);
}

} // namespace

void Reconcile(Catalogue& catalogue, TableShapes const& tables)
{
    // The visible tables with their entries, for the second pass.
    std::vector<std::pair<Id, TableShape const*>> entries;
    std::set<Id> kept;
    for (auto const& table : tables) {
        if (IsHiddenName(table->name))
            continue;
        Id id = EntryOf(catalogue, *table);
        if (id == 0)
            id = catalogue.Add(kTable, Catalogue::kDatabase, table->name, table->isTemporary);
        catalogue.Set(id, Catalogue::kName, table->name);
        ReconcileFields(catalogue, id, *table);
        entries.emplace_back(id, table.get());
        kept.insert(id);
    }
    // Entries of tables that are gone are removed before the links are matched.
    RemoveOthers(catalogue, Catalogue::kDatabase, kTable, kept);

    for (auto const& [id, table] : entries) {
        for (Id const field : catalogue.Owned(id, kField))
            ReconcileLinks(catalogue, field, *table, tables);
    }
}

// Looks for a renamed table first, then for a renamed column within the tables that kept their
// name.
void FollowRename(Catalogue& catalogue, TableShapes const& before, TableShapes const& after)
{
    for (bool const temporary : {false, true}) {
        if (auto const names = OnlyDifference(VisibleTables(before, temporary), VisibleTables(after, temporary))) {
            catalogue.Set(EntryOf(catalogue, *FindShape(before, names->first, temporary)), Catalogue::kName,
                          names->second);
            // One command renames one thing, so no column is looked for after a table.
            return;
        }
    }
    for (auto const& old : before) {
        auto const fresh = FindShape(after, old->name, old->isTemporary);
        // The same shape in both lists means that the table has not changed.
        if (!fresh || fresh == old || IsHiddenName(old->name))
            continue;
        if (auto const names = OnlyDifference(VisibleColumns(*old), VisibleColumns(*fresh)))
            catalogue.Set(catalogue.Find(EntryOf(catalogue, *old), kField, names->first), Catalogue::kName,
                          names->second);
    }
}

Id AddField(Catalogue& catalogue, Id table, std::string_view name)
{
    int64_t const number = catalogue.Integer(table, kLastFieldNumber) + 1;
    // IDs go up to 65535. The check comes before the entry is added, so a failure leaves the
    // catalogue as it was.
    if (number > UINT16_MAX)
        Fail<xTableError>("The table has run out of field IDs.");
    Id const id = catalogue.Add(kField, table, name, table < 0);
    catalogue.Set(id, kFieldNumber, number);
    // Kept apart from the fields themselves, so the ID of a removed field is not given out again.
    catalogue.Set(table, kLastFieldNumber, number);
    return id;
}

Id EntryOf(Catalogue const& catalogue, TableShape const& table)
{
    for (Id const id : catalogue.Owned(Catalogue::kDatabase, kTable)) {
        // Temporary entries have negative IDs. The sign tells a temporary table from a permanent
        // one of the same name.
        if ((id < 0) == table.isTemporary && SameName(catalogue.Get(id, Catalogue::kName).bytes, table.name))
            return id;
    }
    return 0;
}

std::string KeyColumn(ForeignKey const& key, TableShape const& parent)
{
    // A key that names no parent columns points at the parent's primary key, as in SQL. If that
    // has two columns, the result is empty.
    Names const columns = key.parentColumns.empty() ? parent.definition.PrimaryKey() : key.parentColumns;
    ColumnDefinition const* const column = columns.size() == 1 ? parent.definition.Find(columns.front()) : nullptr;
    // Spelled as in the parent's definition, not as in the key.
    return column ? column->name : "";
}

} // namespace kernel::sqlite
