/*
 * Keeps a tree of numbered entries, each a set of named attributes, in memory and mirrors it in
 * one table for permanent entries and one for temporary ones, whose IDs are negative. `Load` fills
 * the maps, lookups read them alone, and `Set` and `Remove` note each touched pair of ID and
 * attribute, which `Save` later writes out. A second index lists the entries under their owner and
 * has to be kept in step with the owner attribute.
 */
#include "kernel/sqlite/Catalogue.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"
#include "kernel/sqlite/TableShape.h"

#include <algorithm>
#include <limits>

namespace kernel::sqlite {
namespace {

constexpr char kKind[] = "kind";
constexpr char kOwner[] = "owner";
constexpr char kLastId[] = "lastId";
/// The entry that counts the temporary IDs, as `kDatabase` counts the others.
constexpr Catalogue::Id kTemporaries = -1;

std::string TableFor(bool temporary)
{
    return SchemaName(temporary) + "." + Catalogue::kTableName;
}

} // namespace

void Catalogue::Load(Connection& connection)
{
    *this = {};
    for (bool const temporary : {false, true}) {
        if (!IsInSchema(connection, kTableName, temporary))
            continue;
        for (Query row = connection.Prepare("SELECT id, attribute, value FROM " + TableFor(temporary)); row.Step();) {
            // A row whose sign does not suit its schema is passed over, so the two tables cannot
            // supply the same ID.
            if (auto const id = static_cast<Id>(row.Integer(0)); (id < 0) == temporary)
                m_entries[id].emplace(row.Text(1), Datum(row[2]));
        }
    }
    // A second pass, because an entry's owner may be read after its kind. Entries without a kind,
    // such as the counter of temporary IDs, stay out of the index.
    for (auto const& [id, attributes] : m_entries) {
        if (id != kDatabase && attributes.contains(kKind))
            Enlist(id);
    }
}

void Catalogue::Save(Connection& connection)
{
    for (bool const temporary : {false, true}) {
        std::string const table = TableFor(temporary);
        bool isThere = false;
        for (auto const& [id, attribute] : m_changes) {
            if ((id < 0) != temporary)
                continue;
            // The table is looked for once per schema, at its first change, so a schema without
            // changes gets no table.
            if (!std::exchange(isThere, true) && !IsInSchema(connection, kTableName, temporary)) {
                connection.Execute("CREATE TABLE " + table +
                                   " (id INTEGER, attribute TEXT, value, PRIMARY KEY (id, attribute)) WITHOUT ROWID");
            }
            // The value is read now, not when the change was noted: an attribute set twice is
            // written once, and one removed since reads as null and loses its row.
            if (Cell const value = Get(id, attribute); value.IsNull())
                connection.Execute("DELETE FROM " + table + " WHERE id = ? AND attribute = ?", {id, attribute});
            else
                connection.Execute("REPLACE INTO " + table + " VALUES (?, ?, ?)", {id, attribute, value});
        }
    }
    // Reached only when all was written; an exception on the way keeps the changes noted.
    m_changes.clear();
}

bool Catalogue::WasRemoved(Id id) const
{
    // Holds only until `Save` clears the changes.
    return !Has(id) && m_changes.contains({id, kKind});
}

Catalogue::Id Catalogue::Add(Kind kind, Id owner, std::string_view name, bool temporary)
{
    // The counter's own ID is the starting value, so the first temporary entry gets -2, as -1 is
    // the counter.
    Id const counter = temporary ? kTemporaries : kDatabase;
    // A file may come with a counter that lags behind its entries.
    int64_t last = Integer(counter, kLastId, counter);
    // With a stored counter of 5 and a highest entry of 9, the next ID is 10.
    if (!m_entries.empty() && !temporary)
        last = std::max<int64_t>({last, kDatabase, m_entries.rbegin()->first});
    if (last <= std::numeric_limits<Id>::min() || last >= std::numeric_limits<Id>::max())
        Fail<xDBError>("The database has run out of IDs.");

    auto const id = static_cast<Id>(last + (temporary ? -1 : 1));
    Set(counter, kLastId, id);
    Set(id, kKind, static_cast<int>(kind));
    Set(id, kOwner, owner);
    Set(id, kName, name);
    Enlist(id);
    return id;
}

void Catalogue::Remove(Id id)
{
    // Taken out before the walk, which therefore ends even when a damaged catalogue has a circle of owners.
    if (auto const owned = m_owned.extract(id)) {
        for (Id const each : owned.mapped())
            Remove(each);
    }
    // The owner is read before the entry that names it is taken out. In a recursive call the
    // owner's list is already extracted, so the walk over it is not disturbed.
    std::erase(m_owned[OwnerOf(id)], id);
    if (auto const entry = m_entries.extract(id)) {
        for (auto const& [attribute, value] : entry.mapped())
            m_changes.emplace(id, attribute);
    }
}

Catalogue::Id Catalogue::OwnerOf(Id id) const
{
    return static_cast<Id>(Integer(id, kOwner));
}

std::vector<Catalogue::Id> Catalogue::Owned(Id owner, Kind kind) const
{
    // A copy, so that a caller can remove entries while walking it.
    std::vector<Id> ids;
    if (auto const owned = m_owned.find(owner); owned != m_owned.end()) {
        std::ranges::copy_if(owned->second, std::back_inserter(ids),
                             [&](Id id) { return Integer(id, kKind) == static_cast<int>(kind); });
    }
    return ids;
}

Catalogue::Id Catalogue::Find(Id owner, Kind kind, std::string_view name) const
{
    for (Id const id : Owned(owner, kind)) {
        // The first match in the order of `Enlist` wins, so a permanent entry hides a temporary
        // one of the same name.
        if (SameName(Get(id, kName).bytes, name))
            return id;
    }
    return 0;
}

Cell Catalogue::Get(Id id, std::string_view attribute) const
{
    auto const entry = m_entries.find(id);
    if (entry == m_entries.end())
        return {};
    auto const found = entry->second.find(attribute);
    return found == entry->second.end() ? Cell() : found->second.get();
}

int64_t Catalogue::Integer(Id id, std::string_view attribute, int64_t otherwise) const
{
    Cell const value = Get(id, attribute);
    return value.kind == Cell::Kind::kInteger ? value.integer : otherwise;
}

void Catalogue::Set(Id id, std::string_view attribute, Cell const& value)
{
    // An equal value notes no change, which spares `Save` a write.
    if (Get(id, attribute) == value)
        return;
    m_entries[id].insert_or_assign(std::string(attribute), Datum(value));
    m_changes.emplace(id, attribute);
}

void Catalogue::Enlist(Id id)
{
    // The permanent entries first, each group in the order of its making.
    auto const age = [](Id each) { return std::pair(each < 0, std::abs(int64_t{each})); };
    std::vector<Id>& siblings = m_owned[OwnerOf(id)];
    // `Load` comes here in ascending order of ID, yet -3, -2, 4, 7 are listed as 4, 7, -2, -3.
    siblings.insert(std::ranges::upper_bound(siblings, age(id), {}, age), id);
}

} // namespace kernel::sqlite
