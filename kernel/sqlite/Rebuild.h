#pragma once

#include "kernel/sqlite/TableShape.h"

namespace kernel::sqlite {

/// Gives a table a definition that ALTER TABLE cannot reach, by making it anew. It keeps its rowids, indexes, triggers
/// and counter, and the records of other tables are not touched. A column that is new is filled with `filler`.
/// Throws, and changes nothing, when a record or a link does not fit the new definition.
void Rebuild(Connection& connection, TableShape const& table, TableDefinition const& definition,
             Cell const& filler = {});

/// Runs a CREATE INDEX or CREATE TRIGGER command as the schema table holds it, which does not name its schema.
void Recreate(Connection& connection, std::string_view sql, bool temporary);

/// The records of `table` that point at nothing. None can be counted when a link's key is not unique.
std::optional<int64_t> CountOrphans(Connection& connection, TableShape const& table);
/// Throws `xConstraintError` when they have become more than `before`.
void RequireNoMoreOrphans(Connection& connection, TableShape const& table, std::optional<int64_t> before);

/// Switches the enforcement of links off for its life.
class UnenforcedLinks {
public:
    explicit UnenforcedLinks(Connection& connection)
        : m_connection(connection), m_wereEnforced(connection.get_EnforcesLinks())
    {
        connection.put_EnforcesLinks(false);
    }
    UnenforcedLinks(UnenforcedLinks const&) = delete;
    UnenforcedLinks& operator=(UnenforcedLinks const&) = delete;
    ~UnenforcedLinks() { m_connection.put_EnforcesLinks(m_wereEnforced); }

private:
    Connection& m_connection;
    bool m_wereEnforced;
};

} // namespace kernel::sqlite
