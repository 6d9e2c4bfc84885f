#pragma once

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Sets/I_RowSet.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "XEB/publ/Values/I_Value.h"
#include "tests/XEB/support/Sibling.h"

#include <string>
#include <vector>

namespace test {

/// A database of the kernel, with both its sides. `->` reaches the `I_Database`.
class TestDatabase {
public:
    using Values = std::initializer_list<xeb::smart_ptr<xeb::I_Value>>;

    /// Neither created nor open. Without a path it is one in memory.
    static TestDatabase at(std::string const& path = {});
    /// Created, and then given `script`.
    static TestDatabase inMemory(std::string const& script = {});
    static TestDatabase create(std::string const& path, std::string const& script = {});
    static TestDatabase open(std::string const& path);

    xeb::I_Database* operator->() const { return database.get(); }

    uint32_t execute(std::string const& query, Values values = {}) const;
    xeb::smart_ptr<xeb::wsql::I_Cursor> select(std::string const& query, Values values = {},
                                               xeb::wsql::ELockType lock = xeb::wsql::ELockType::kReadOnly) const;
    /// The `records_of` the query.
    std::string rows(std::string const& query, Values values = {}) const;

    xeb::smart_ptr<xeb::I_Database> database;
    xeb::smart_ptr<xeb::wsql::I_SqlDatabase> sql;
};

xeb::smart_ptr<xeb::I_Location> location_of(std::string const& path);
xeb::wsql::I_SqlDatabase::Bindings bindings_of(TestDatabase::Values values);

/// The text of a field's value, or "NULL". A real number has its shortest form.
std::string text_of(xeb::smart_ptr<xeb::I_Field const> const& field);
/// Walks a table and gives its records as "1,one;2,NULL".
std::string records_of(xeb::I_Table& table);

std::vector<uint32_t> items_of(xeb::smart_ptr<xeb::I_RowSet> const& set);
/// An array set.
xeb::smart_ptr<xeb::I_RowSet> set_of(std::initializer_list<uint32_t> items);

} // namespace test
