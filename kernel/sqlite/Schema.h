#pragma once

#include "XEB/publ/Interfaces/I_Database.h"
#include "kernel/sqlite/FieldType.h"
#include "kernel/sqlite/Roster.h"
#include "kernel/sqlite/Settings.h"
#include "kernel/sqlite/TableShape.h"

#include <mutex>

namespace kernel::sqlite {

class KeyValue;
class Link;
class Table;
class Type;

/// What a database and all its parts share: the lock, the connection, the catalogue, and the objects that stand for
/// its tables, links, key-values and types.
///
/// SQL can change the schema as well as the interfaces can, and either can be rolled back. So the objects never record
/// a change themselves: it is made in SQLite, and they are then brought up to date from there.
class Schema {
public:
    using Lock = std::unique_lock<std::recursive_mutex>;

    explicit Schema(xeb::I_Database& database);
    ~Schema();

    /// Everything below these needs one of their locks.
    Lock Hold() const { return Lock(m_mutex); }
    /// Also requires the database to be open, and brings the objects up to date with this connection's changes.
    Lock Enter();
    /// The same, with the changes of other connections too. This asks the file.
    Lock EnterFresh();

    void Open(std::unique_ptr<Connection> connection);
    void Close();
    bool get_IsOpen() const { return m_connection != nullptr; }
    /// Tells that the schema may have changed behind the objects.
    void Invalidate() { m_isStale = true; }

    /// Runs `change`, which may alter SQLite's schema and the catalogue, wholly or not at all.
    void Change(std::function<void()> const& change);
    /// The same for a change that only sets attributes in the catalogue.
    void Edit(std::function<void()> const& edit);

    xeb::I_Database& database() const { return m_database; }
    /// Throws `xDBError` when the database is not open.
    Connection& connection() const;
    Catalogue& catalogue() { return m_catalogue; }
    Settings& settings() const { return *m_settings; }
    SharedFormat format() const { return {m_settings, &m_settings->format}; }

    /// Null when there is no such table.
    std::shared_ptr<TableShape const> ShapeOf(std::string_view name, bool temporary) const;
    /// The shape that `table` has by now, in the middle of a change.
    std::shared_ptr<TableShape const> Reread(TableShape const& table);

    Roster<Table> const& tables() const { return m_tables; }
    Roster<Link> const& links() const { return m_links; }
    /// Those of every owner.
    Roster<KeyValue> const& keyValues() const { return m_keyValues; }
    Roster<Type> const& types() const { return m_types; }

private:
    void Reload();
    void UpdateObjects();
    void TidyUp();
    void Transact(std::function<void()> const& work);

    xeb::I_Database& m_database;
    mutable std::recursive_mutex m_mutex;
    std::shared_ptr<Settings> m_settings = std::make_shared<Settings>();
    bool m_isStale = true;
    /// Whether the objects have IDs that were never saved, and so may go to other things when the schema is reread.
    bool m_hasUnsavedIds = false;
    int64_t m_dataVersion = 0;
    std::unique_ptr<Connection> m_connection;
    Catalogue m_catalogue;
    TableShapes m_shapes;
    Roster<Type> m_types;
    Roster<Table> m_tables;
    Roster<Link> m_links;
    Roster<KeyValue> m_keyValues;
};

} // namespace kernel::sqlite
