/*
 * Keeps the catalogue, the table shapes and the objects made from them in step with SQLite's own
 * schema. Reload reads everything anew and clears m_isStale, which a rollback, a finished change,
 * a close or another connection's commit sets. Change and Edit run their work through Transact,
 * which refreshes first and saves the catalogue in the same savepoint.
 */
#include "kernel/sqlite/Schema.h"

#include "kernel/sqlite/KeyValue.h"
#include "kernel/sqlite/Link.h"
#include "kernel/sqlite/Reconcile.h"
#include "kernel/sqlite/Table.h"
#include "kernel/sqlite/Type.h"

namespace kernel::sqlite {
namespace {

using Ids = std::vector<Catalogue::Id>;

/// Changes whenever another connection has committed.
int64_t DataVersion(Connection& connection)
{
    return connection.Integer("PRAGMA data_version");
}

Ids OwnedBy(Catalogue const& catalogue, Ids const& owners, Catalogue::Kind kind)
{
    Ids ids;
    for (Catalogue::Id const owner : owners)
        std::ranges::copy(catalogue.Owned(owner, kind), std::back_inserter(ids));
    return ids;
}

} // namespace

Schema::Schema(I_Database& database) : m_database(database) {}
// Defined here because the rosters own objects whose classes the header only declares.
Schema::~Schema() = default;

Schema::Lock Schema::Enter()
{
    Lock lock = Hold();
    if (m_isStale)
        Reload();
    return lock;
}

Schema::Lock Schema::EnterFresh()
{
    Lock const lock = Hold();
    // SQLite's data_version does not move for commits of this connection, so those have to call
    // Invalidate themselves.
    if (DataVersion(connection()) != m_dataVersion)
        Invalidate();
    return Enter();
}

void Schema::Open(std::unique_ptr<Connection> connection)
{
    m_connection = std::move(connection);
    // A rollback takes back rows that the catalogue and the shapes in memory may already reflect,
    // so the next Enter must reread them.
    m_connection->OnRollback([this] { Invalidate(); });
}

void Schema::Close()
{
    m_keyValues.DropAll();
    m_links.DropAll();
    m_tables.DropAll();
    m_types.DropAll();
    m_shapes.clear();
    m_catalogue = {};
    m_connection.reset();
    // Makes the next Enter go through Reload, where connection() throws as long as nothing is
    // open.
    Invalidate();
}

void Schema::Change(std::function<void()> const& change)
{
    Lock const lock = Hold();
    Transact([&] {
        change();
        // The old shapes are kept to compare with the new ones, so that a renamed table can be
        // followed before Reconcile matches the catalogue with what is there now.
        TableShapes const before = std::exchange(m_shapes, ReadTableShapes(connection(), m_shapes));
        FollowRename(m_catalogue, before, m_shapes);
        Reconcile(m_catalogue, m_shapes);
        TidyUp();
    });
    // TidyUp may have altered tables after their shapes were read. The mark is set before
    // reloading so that, should Reload throw, the next Enter tries again.
    Invalidate();
    Reload();
}

void Schema::Edit(std::function<void()> const& edit)
{
    Lock const lock = Hold();
    Transact(edit);
}

void Schema::Transact(std::function<void()> const& work)
{
    // Saving the catalogue may insert rows of its own, which would otherwise show up as the
    // caller's last row ID.
    int64_t const lastRowId = connection().get_LastRowId();
    Savepoint savepoint(connection());
    EnterFresh();
    work();
    m_catalogue.Save(connection());
    savepoint.Commit();
    connection().put_LastRowId(lastRowId);
    // The IDs are now permanent, so the next update goes by ID alone. A table that this change
    // renamed thus keeps its object, although the names differ.
    m_hasUnsavedIds = false;
}

/// Drops the placeholders of tables that have got a field, and the pairs of key-values that are gone.
void Schema::TidyUp()
{
    for (auto const& table : m_shapes) {
        // SQLite refuses to drop the only column of a table, so the placeholder goes only once a
        // second stored column is there.
        if (table->definition.Find(kPlaceholderColumn) && table->StoredColumns().size() > 1)
            connection().Execute("ALTER TABLE " + table->QualifiedName() + " DROP COLUMN " + kPlaceholderColumn);
        else if (auto const owner = KeyValue::EntryOf(table->name); owner && m_catalogue.WasRemoved(*owner))
            connection().Execute("DROP TABLE " + table->QualifiedName());
    }
}

Connection& Schema::connection() const
{
    if (!m_connection)
        Fail<xDBError>("The database is not open.");
    return *m_connection;
}

std::shared_ptr<TableShape const> Schema::ShapeOf(std::string_view name, bool temporary) const
{
    return FindShape(m_shapes, name, temporary);
}

std::shared_ptr<TableShape const> Schema::Reread(TableShape const& table)
{
    // Leaves m_shapes alone, since Change still needs it as the state before the change.
    return FindShape(ReadTableShapes(connection(), m_shapes), table.name, table.isTemporary);
}

void Schema::Reload()
{
    // One reading transaction, so that no other connection changes the schema half way.
    Savepoint reading(connection());
    m_dataVersion = DataVersion(connection());
    m_catalogue.Load(connection());
    m_shapes = ReadTableShapes(connection(), m_shapes);
    Reconcile(m_catalogue, m_shapes);
    UpdateObjects();
    reading.Commit();
    // Set only after UpdateObjects, which needs the old value: it tells whether the IDs that the
    // existing objects carry were ever saved.
    m_hasUnsavedIds = !m_catalogue.get_IsSaved();
    m_isStale = false;
}

void Schema::UpdateObjects()
{
    using enum Catalogue::Kind;
    Ids const tables = m_catalogue.Owned(Catalogue::kDatabase, kTable);
    Ids const links = OwnedBy(m_catalogue, OwnedBy(m_catalogue, tables, kField), kLink);
    // Key-values can belong to the database, to a table or to a link, so all three kinds of owner
    // are gathered.
    Ids owners{Catalogue::kDatabase};
    owners.insert(owners.end(), tables.begin(), tables.end());
    owners.insert(owners.end(), links.begin(), links.end());

    auto const update = [&]<class T>(Roster<T>& roster, Ids const& ids, bool matchNames) {
        roster.Update(m_catalogue, ids, matchNames, [&](Catalogue::Id id) { return std::make_unique<T>(*this, id); });
    };
    update(m_types, m_catalogue.Owned(Catalogue::kDatabase, kType), false);
    update(m_tables, tables, m_hasUnsavedIds);
    update(m_links, links, m_hasUnsavedIds);
    update(m_keyValues, OwnedBy(m_catalogue, owners, kKeyValue), false);

    for (auto const& type : m_types.get())
        type->Refresh();
    for (auto const& table : m_tables.get())
        table->Refresh(m_hasUnsavedIds);
}

} // namespace kernel::sqlite
