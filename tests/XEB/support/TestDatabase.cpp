/*
 * Wraps a local SQL database for tests and turns its results into short strings that an
 * expectation can compare. `create` and `open` both go through `at`, which only prepares the
 * database, and then take the step that creates or opens it. The free functions convert between
 * test data and library types, and `rows` chains `select`, `records_of` and `text_of`.
 */
#include "tests/XEB/support/TestDatabase.h"

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/I_SetIterator.h"
#include "XEB/publ/Sets/RowSet.h"
#include "XEB/publ/Sql/Hooks.h"
#include "XEB/publ/Storage/I_Disk_Location.h"

namespace test {

using namespace xeb;

TestDatabase TestDatabase::at(std::string const& path)
{
    // An empty path means a database in memory, which is given no location. On disk the location
    // is set here, ahead of `Create` or `Open`.
    auto const sql =
        wsql::CreateLocalSQLDatabase(path.empty() ? EStorageType::kStorage_RAM : EStorageType::kStorage_Disk);
    TestDatabase const made{sql->get_Database(), sql};
    if (!path.empty())
        made->put_Location(location_of(path));
    return made;
}

TestDatabase TestDatabase::inMemory(std::string const& script)
{
    return create({}, script);
}

TestDatabase TestDatabase::create(std::string const& path, std::string const& script)
{
    TestDatabase const made = at(path);
    made->Create();
    if (!script.empty())
        made.execute(script);
    return made;
}

TestDatabase TestDatabase::open(std::string const& path)
{
    TestDatabase const made = at(path);
    made->Open();
    return made;
}

uint32_t TestDatabase::execute(std::string const& query, Values values) const
{
    return sql->SqlExecute(String(query), bindings_of(values));
}

smart_ptr<wsql::I_Cursor> TestDatabase::select(std::string const& query, Values values, wsql::ELockType lock) const
{
    return sql->SqlSelect(String(query), wsql::ECursorLocation::kClient, lock, wsql::ECursorDirection::kRandom,
                          bindings_of(values));
}

std::string TestDatabase::rows(std::string const& query, Values values) const
{
    return records_of(*select(query, values));
}

smart_ptr<I_Location> location_of(std::string const& path)
{
    return CreateRawLocation(path.c_str());
}

wsql::I_SqlDatabase::Bindings bindings_of(TestDatabase::Values values)
{
    return make_smart<ArrayOfValues>(values);
}

std::string text_of(smart_ptr<I_Field const> const& field)
{
    auto const value = field->get_Value();
    if (value->get_IsNull())
        return "NULL";
    // Reals are written afresh from the double instead of with the value's own `get_String`.
    bool const isReal = value->get_Category() == VALUE_CATEGORY::Real;
    return std::string((isReal ? String().setDouble(value->get_Double()) : value->get_String()).bytes());
}

std::string records_of(I_Table& table)
{
    std::string text;
    char const* separator = "";
    // `separator` is what goes before the next field: nothing at first, a comma within a record,
    // and a semicolon once the loop moves on. Records (1, NULL) and (2, x) give "1,NULL;2,x".
    for (bool isThere = table.FirstRecord(); isThere; isThere = table.NextRecord(), separator = ";") {
        for (I_Field const* const field : *table.get_Fields())
            text += std::exchange(separator, ",") + text_of(field);
    }
    return text;
}

std::vector<uint32_t> items_of(smart_ptr<I_RowSet> const& set)
{
    std::vector<uint32_t> items;
    auto const item = set->MakeNewIterator();
    // A null iterator counts as an empty set.
    for (bool isThere = item && item->First(); isThere; isThere = item->Next())
        items.push_back(**item);
    return items;
}

smart_ptr<I_RowSet> set_of(std::initializer_list<uint32_t> items)
{
    auto const set = MakeNewRowSet(make_smart<ArraySet>(static_cast<uint32_t>(items.size())));
    for (uint32_t const item : items)
        set->Append(item);
    return set;
}

} // namespace test
