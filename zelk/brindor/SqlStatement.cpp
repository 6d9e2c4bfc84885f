/*
 * Exposes a kernel SQL statement to scripts as the class SqlStatement. Most methods are bound
 * straight to members of I_SqlStatement; small functions stand in between where an argument or
 * result has to be converted, as for a row of values, a byte array or the owning database. A
 * caller binds values one index at a time or as a whole row, then runs the command with one of the
 * sql methods.
 */
#include "zelk/brindor/SqlStatement.h"

#include "zelk/brindor/CURSOR_DIRECTION.h"
#include "zelk/brindor/CURSOR_LOCATION.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/LOCK_TYPE.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/values/ByteArray.h"

namespace zelk::brindor {
namespace {

using xeb::wsql::I_SqlStatement;

/// Converts every item before the kernel sees any: an Error item, an Error of the walk or an item without a kernel
/// value is the call's Error, and nothing is bound.
void bind_row(SqlStatement const& self, I_Iterable<Any> const& values)
{
    // The conversion can stop part way through the values, so it runs to its end before the
    // statement is touched: two good values followed by an Error never reach BindRow.
    auto row = kernel_bindings(values);
    self.getSqlStatementPtr()->BindRow(std::move(row));
}

/// The kernel reads the bytes in place, during the call.
void bind_binary(SqlStatement const& self, uint32_t index, ByteArray const& bytes)
{
    // The data pointer leads into the caller's array, which the reference keeps alive until the
    // call returns.
    self.getSqlStatementPtr()->BindBinary(index, bytes.data(), kernel_length(bytes.length()));
}

Database database_of(SqlStatement const& self)
{
    // Held in a local so that the raw pointer taken from it stays valid while it is cast and
    // wrapped.
    auto const sql = self.getSqlStatementPtr()->get_SqlDatabase();
    // The cast crosses from the SQL interface to I_Database on the same object. It gives null if
    // the object has no such interface or if there is no object, and the Database is then
    // constructed from a null pointer.
    return Database(xeb::smart_ptr<xeb::I_Database>(dynamic_cast<xeb::I_Database*>(sql.get())));
}

} // namespace

Class<SqlStatement> const& SqlStatement::getClass()
{
    return describe_once<SqlStatement>([](class_builder& type) {
        // These three defaults serve sqlQuery, sqlQueryEx and sqlSelect alike: a call without them
        // gets a client-side, read-only, forward-only cursor. They fill the last parameters, so
        // sqlQueryEx still needs its flags.
        auto const location = CURSOR_LOCATION(CURSOR_LOCATION::Client);
        auto const lock = LOCK_TYPE(LOCK_TYPE::ReadOnly);
        auto const direction = CURSOR_DIRECTION(CURSOR_DIRECTION::ForwardOnly);
        type.module("brindor")
            .abstract()
            .extends<I_RuntimeOnly>()
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(method("addBindRow", &I_SqlStatement::AddBindRow)
                         .doc("This method allows to specify bound values for several rows."),
                     method("bindBinary", bind_binary, "self, index, value"),
                     method("bind", bind_row, "self, values").doc("Single-Row binding."),
                     method("bindBool", &I_SqlStatement::BindBoolean, "self, index, value"),
                     method("bindDouble", &I_SqlStatement::BindDouble, "self, index, value"),
                     method("bindNull", &I_SqlStatement::BindNull, "self, index"),
                     method("bindInt", &I_SqlStatement::BindLLong, "self, index, value"),
                     method("bindString", &I_SqlStatement::BindString, "self, index, value"),
                     method("bindValue", &I_SqlStatement::BindValue, "self, index, value"),
                     method("init", &I_SqlStatement::Init)
                         .doc("Call it in loop on the start to clear prev matrix of values"),
                     method("sqlExecute", &I_SqlStatement::SqlExecute)
                         .doc("Executes any SQL command except SELECT. Returns the number of affected records."),
                     method("sqlQuery", &I_SqlStatement::SqlQuery, "self, location, lock_type, direction")
                         .defaults(location, lock, direction)
                         .doc("Executes any SQL command."),
                     method("sqlQueryEx", &I_SqlStatement::SqlQueryEx, "self, flags, location, lock_type, direction")
                         .defaults(location, lock, direction)
                         .doc("Executes any SQL command."),
                     method("sqlSelect", &I_SqlStatement::SqlSelect, "self, location, lock_type, direction")
                         .defaults(location, lock, direction)
                         .doc("Executes SQL SELECT or SHOW commands for database."))
            .properties(property<Database>("database").getter(database_of),
                        property<zelk::String>("query").getter(&I_SqlStatement::get_Query))
            .fields($_stmt);
    });
}

} // namespace zelk::brindor
