#pragma once

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/callables/conversion.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// One database of the kernel, with its SQL side.
///
/// Each thread has its own current database and server mode, which only the host sets. On a thread in server mode the
/// members that make, open, close or move a database refuse with "Unable to use this method on a server.".
class WSHARED_API Database : public virtual I_HasName,
                             public virtual I_RuntimeOnly,
                             public KernelHandle<Database, xeb::I_Database> {
    ZELK_HANDLE(Database)

    static inline constinit meta_field<Box> const $_db{"_db", 0};
    static constexpr auto const& $_kernel = $_db;

    /// A new instance that holds `db`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Database(xeb::smart_ptr<xeb::I_Database> db) : Any(boxing(std::move(db))) {}

    xeb::smart_ptr<xeb::I_Database> getDatabasePtr() const { return pointer(); }
    /// Asked of the kernel on every call. Throws "Empty pointer." when the database has no SQL side.
    xeb::smart_ptr<xeb::wsql::I_SqlDatabase> getSqlDatabasePtr() const;
    operator xeb::smart_ptr<xeb::wsql::I_SqlDatabase>() const { return getSqlDatabasePtr(); }

    // The calling thread's state.

    /// None once the database has no other reference.
    static Option<Database> currentDatabase();
    static void setCurrentDatabase(Option<Database> const& db);
    static bool isServerMode() noexcept;
    static void setServerMode(bool serverMode) noexcept;
};

/// Throws "Unable to use this method on a server." on a thread in server mode.
WSHARED_API void refuse_on_server();

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Database> {
    using type = zelk::brindor::Database;
};

/// The members of the SQL side take the Database.
template <>
struct zelk::conversion<xeb::wsql::I_SqlDatabase> {
    using handle = zelk::brindor::Database;
    static xeb::smart_ptr<xeb::wsql::I_SqlDatabase> from(Any const& checked)
    {
        return internal::borrow<handle>(checked)->getSqlDatabasePtr();
    }
};
