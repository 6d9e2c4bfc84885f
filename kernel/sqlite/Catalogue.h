#pragma once

#include "kernel/sqlite/Connection.h"

#include <map>
#include <set>

namespace kernel::sqlite {

/// What the kernel knows of a database beyond SQLite's schema: IDs, names, formats, types and hints.
///
/// It is a set of entries, each with an ID and named attributes, kept in one hidden table. Entries with a negative ID
/// are temporary and lie in a temporary table. Changes stay in memory until `Save`, so a database that is only read
/// is never written, even one that the kernel did not make.
class Catalogue {
public:
    using Id = int32_t;

    enum class Kind { kTable = 1, kField, kLink, kKeyValue, kType };

    static constexpr char kTableName[] = "__w_catalogue";
    /// The entry of the database itself, which owns what has no other owner.
    static constexpr Id kDatabase = 0;
    static constexpr char kName[] = "name";

    /// Forgets the changes and reads the tables, where they are there.
    void Load(Connection& connection);
    void Save(Connection& connection);
    bool get_IsSaved() const { return m_changes.empty(); }
    /// Whether the entry has been removed since the last `Load` or `Save`.
    bool WasRemoved(Id id) const;

    /// Makes an entry. IDs are not used twice.
    Id Add(Kind kind, Id owner, std::string_view name, bool temporary);
    /// Removes an entry and all that it owns.
    void Remove(Id id);
    bool Has(Id id) const { return m_entries.contains(id); }
    Id OwnerOf(Id id) const;
    /// The entries of a kind that `owner` has, oldest first.
    std::vector<Id> Owned(Id owner, Kind kind) const;
    /// The one of them that has `name`; 0 when none has.
    Id Find(Id owner, Kind kind, std::string_view name) const;

    /// Null when the attribute is not set. Valid until it changes.
    Cell Get(Id id, std::string_view attribute) const;
    int64_t Integer(Id id, std::string_view attribute, int64_t otherwise = 0) const;
    std::string Text(Id id, std::string_view attribute) const { return std::string(Get(id, attribute).bytes); }
    /// Null removes the attribute.
    void Set(Id id, std::string_view attribute, Cell const& value);

private:
    using Attributes = std::map<std::string, Datum, std::less<>>;

    void Enlist(Id id);

    std::map<Id, Attributes> m_entries;
    std::map<Id, std::vector<Id>> m_owned;
    std::set<std::pair<Id, std::string>> m_changes;
};

} // namespace kernel::sqlite
