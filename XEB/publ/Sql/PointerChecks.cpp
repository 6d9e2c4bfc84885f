/*
 * Answers whether an address still belongs to a registered cursor, field or project. The pointer
 * asked about is compared and never dereferenced, so it may already dangle. The cursor and field
 * checks search the registered databases up to the first match; the project check asks the project
 * registry.
 */
#include "XEB/publ/Sql/PointerChecks.h"

#include "XEB/publ/Services/DatabaseManager.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Sql/ProjectManager.h"

namespace xeb::wsql {
namespace {

template <class Predicate>
bool AnyDatabase(Predicate matches)
{
    return DatabaseManager::get_DatabaseManager()->get_Databases().Find(matches) != nullptr;
}

template <class Predicate>
bool AnyCursor(I_Database const& database, Predicate matches)
{
    // Null for a database that does not offer the SQL interface; the loop then does not run and
    // the answer is false.
    auto const* const sql = static_cast<I_SqlDatabase const*>(database.QueryInterface(kInterfaceId<I_SqlDatabase>));
    for (uint32_t index = 1; sql && index <= sql->get_CursorCount(); ++index) {
        I_Cursor const* const cursor = sql->get_Cursor(index);
        if (cursor && matches(cursor))
            return true;
    }
    return false;
}

} // namespace

bool IsValidCursorPointer(I_Cursor const* cursor)
{
    return AnyDatabase([&](I_Database const& database) {
        return AnyCursor(database, [&](I_Cursor const* listed) { return listed == cursor; });
    });
}

bool IsValidFieldPointer(I_Field const* field)
{
    // Serves tables and cursors alike, since a cursor converts to a table; a null field list is no
    // match.
    auto const hasField = [&](I_Table const* table) {
        auto const* const fields = table->get_Fields();
        return fields && std::ranges::find(*fields, field) != fields->end();
    };
    return AnyDatabase([&](I_Database const& database) {
        auto const* const tables = database.get_Tables();
        return (tables && std::ranges::any_of(*tables, hasField)) || AnyCursor(database, hasField);
    });
}

bool IsValidProjectPointer(I_WProject const* project)
{
    // Positions start at 1, so 0 means not found.
    return ProjectManager::get_ProjectManager()->get_Projects().PositionOf(project) != 0;
}

} // namespace xeb::wsql
