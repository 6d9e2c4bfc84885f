/*
 * Checks the concrete table and its header list: adding columns and rows, looking columns up, and
 * refusing changes. Column names and types are kept in lists beside the columns, so many tests
 * look at the names and the count after a refused call to see that the lists still agree. Calls
 * made by method name convert their arguments and answer errors, whereas direct C++ calls report
 * no result or throw.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/Error.h"
#include "zelk/core/results.h"
#include "zelk/modules/display.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/tables/Table.h"
#include "zelk/tables/TableHeader.h"
#include "zelk/types/None.h"
#include "zelk/values/Integer.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

using test::error_message;
using test::same_object;

std::vector<std::string> names_of(Table const& table)
{
    std::vector<std::string> names;
    // The names are read through the property, as a script would read them, not from the table's
    // fields.
    for (Any const& name : internal::property_value_cast(table, I_Table::$$columnNames).unwrap())
        names.push_back(String::cast(name).unwrap());
    return names;
}

/// The cells of each row, an empty cell as "-".
std::vector<std::string> rows_of(Table const& table)
{
    std::vector<std::string> rows;
    for (Any const& row : table) {
        std::string cells;
        // A cell without a value is a handle that holds no object, so it is tested before it is
        // displayed.
        for (Any const& cell : I_Sequence_Generic::cast(row).unwrap())
            cells += internal::object_of(cell) ? display(cell).toStdString() : std::string("-");
        rows.push_back(cells);
    }
    return rows;
}

HashMap<String, Any> row(std::initializer_list<std::pair<char const*, int>> cells)
{
    HashMap<String, Any> const map;
    for (auto [name, value] : cells)
        map.set(String(name), Integer(value)).unwrap();
    return map;
}

Any field(Table const& table, meta_field_untyped key)
{
    // The handle answered is the table's own list and not a copy, which is what lets a test freeze
    // one list inside a table.
    return table.fieldValue(key).unwrap();
}

TEST(Table, AddsColumnsInOrderAndLooksThemUpByNameOrIndex)
{
    Table const table;
    EXPECT_EQ(table.columnCount(), 0);
    EXPECT_TRUE(names_of(table).empty());
    EXPECT_FALSE(table.columnIndex(String("a")));
    EXPECT_TRUE(table.empty());

    table.addColumn(Column(String("a")));
    table.addColumn(Column(String("b"), Integer::getType()));
    table.addColumn(Column(String("a"), String::getType()));
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.columnIndex(String("b")).unwrap().value(), 1);
    // Two columns are named "a", at 0 and 2. Duplicates are allowed, and a lookup by name answers
    // the first.
    EXPECT_EQ(table.columnIndex(String("a")).unwrap().value(), 0);
    EXPECT_TRUE(is_same(table.columnType(1).unwrap(), Integer::getType()));
    EXPECT_TRUE(is_same(table.columnType(0).unwrap(), Any::getType()));
    EXPECT_EQ(table.columnName(-2).unwrap(), String("b"));
    // With three columns, the valid indexes run from -3 to 2. A negative index has the count added
    // before it is checked, and the message shows the sum: 3 is reported as 3, and -4 as -4 + 3 =
    // -1.
    for (int index : {3, -4})
        EXPECT_EQ(error_message(table.columnName(index)),
                  "Index out of range: " + std::to_string(index < 0 ? index + 3 : index) + ".");
    EXPECT_FALSE(error_message(table.columnType(String("b"))).empty());
}

TEST(Table, GivesCopiesOfItsColumnListsThatShareTheColumns)
{
    Table const table;
    Column const column(String("a"));
    table.addColumn(column);
    // The column is renamed after it was added. The table took the name at that time, so it goes
    // on answering "a", although it still holds the same column object.
    column.setPropertyValue(I_HasName::$$name, String("renamed")).unwrap();

    auto const columns = List<Column>::cast(table.propertyValue(I_Table::$$columns).unwrap()).unwrap();
    EXPECT_TRUE(same_object(columns.at(0).unwrap(), column));
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a"}));
    EXPECT_EQ(table.columnIndex(String("a")).unwrap().value(), 0);

    // Appending to the answered lists must not reach the table: they are copies, even though the
    // columns in them are shared.
    columns.append(Column(String("b"))).unwrap();
    auto const names = List<String>::cast(table.propertyValue(I_Table::$$columnNames).unwrap()).unwrap();
    names.append(String("c")).unwrap();
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a"}));
    EXPECT_EQ(table.columnCount(), 1);
}

TEST(Table, AddsRowsByColumnNameAndColumnsForNewNames)
{
    Table const table;
    table.addColumn(Column(String("a")));
    table.addColumn(Column(String("b")));
    table.addRow(row({{"b", 2}}));
    table.addRow(row({{"a", 1}, {"c", 3}}));
    table.addRow(row({}));
    // A row gets as many cells as there are columns when it is added, and older rows are not
    // widened. The first row has two cells, "-2"; the second brings in column "c" and has three,
    // "1-3"; the empty row then gets three empty cells.
    EXPECT_EQ(rows_of(table), (std::vector<std::string>{"-2", "1-3", "---"}));
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a", "b", "c"}));

    Table const empty;
    // An empty map still adds a row. With no columns it has no cells, so the table holds one row
    // that prints as an empty text.
    empty.addRow(row({}));
    EXPECT_EQ(rows_of(empty), (std::vector<std::string>{""}));
}

TEST(Table, RefusesRowKeysThatAreNoStringsBeforeAppendingTheRow)
{
    Table const table;
    HashMap<Any, Any> const mixed;
    mixed.set(String("a"), Integer(1)).unwrap();
    mixed.set(Integer(2), Integer(3)).unwrap();
    // The unchecked cast gets a map with an integer key past the parameter's type. The key "a" has
    // already added its column when the integer key throws, so the column stays while the row is
    // never appended.
    EXPECT_THROW(table.addRow(internal::unchecked_cast<I_Map<String, Any>>(mixed)), internal::bad_option_access);
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(table.empty());
}

TEST(Table, ScriptMethodsConvertTheirArguments)
{
    EXPECT_TRUE(same_object(find_class("zelk.Table"), Table::getClass()));
    EXPECT_TRUE(same_object(find_class("zelk.TableHeader"), TableHeader::getClass()));
    EXPECT_TRUE(same_object(find_class("zelk.Column"), Column::getClass()));
    Table const table;
    // Without an argument, a column with an empty name is added, which is the first entry in the
    // names below.
    ASSERT_FALSE(call_method(table, Table::$addColumn).is_error());
    ASSERT_FALSE(call_method(table, Table::$addColumn, String("n")).is_error());
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"", "n"}));
    EXPECT_TRUE(is_same(call_method(table, I_Table::$columnType, 0).unwrap(), Any::getType()));

    EXPECT_FALSE(error_message(call_method(table, Table::$addRow, Integer(1))).empty());
    HashMap<Integer, Any> const byNumber;
    byNumber.set(Integer(1), Integer(2)).unwrap();
    // Here the conversion of the argument fails before the method runs, so unlike the direct call
    // with mixed keys it leaves no new column behind.
    EXPECT_FALSE(error_message(call_method(table, Table::$addRow, byNumber)).empty());
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.columnCount(), 2);

    // A script's plain map is coerced to a map of text keys when its keys are texts.
    HashMap<I_Immutable, Any> const plain;
    plain.set(String("n"), Integer(7)).unwrap();
    // The streamed message is evaluated only when the expectation fails, so the second call in it
    // adds no row on success; the single row checked below depends on that.
    EXPECT_FALSE(call_method(table, Table::$addRow, plain).is_error())
        << error_message(call_method(table, Table::$addRow, plain));
    EXPECT_EQ(rows_of(table), (std::vector<std::string>{"-7"}));
}

TEST(Table, FrozenTableRefusesColumnsAndRowsAndStaysUnchanged)
{
    Table const table;
    table.addColumn(Column(String("a")));
    internal::freeze_impl(table);
    std::string const frozen = error_message(Error::frozen());
    EXPECT_EQ(error_message(call_method(table, Table::$addColumn, Column(String("b")))), frozen);
    EXPECT_EQ(error_message(call_method(table, Table::$addRow, row({{"c", 1}}))), frozen);
    // The direct call has no way to answer the error, so on a frozen table it does nothing and
    // does not throw. The checks below show that no row was added.
    table.addRow(row({{"a", 1}}));
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a"}));
    EXPECT_EQ(table.columnCount(), 1);
    EXPECT_TRUE(table.empty());
}

TEST(Table, ColumnListThatRefusesTheColumnLeavesEveryListAsItWas)
{
    Table const table;
    table.addColumn(Column(String("a")));
    // Only the list of types is frozen, not the table, so the refusal comes from the middle of
    // adding a column. Names and count must still match afterwards, or indexes would point at
    // different columns in different lists.
    internal::freeze_impl(field(table, Table::$_column_types));
    EXPECT_EQ(error_message(call_method(table, Table::$addColumn, Column(String("b")))),
              error_message(Error::frozen()));
    EXPECT_EQ(names_of(table), (std::vector<std::string>{"a"}));

    EXPECT_EQ(table.columnCount(), 1);
}

TEST(Table, CanBeNeitherClonedNorSwapped)
{
    for (Any const& list : {Any(Table()), Any(TableHeader())})
        for (char const* name : {"clone", "deepClone", "swap"})
            EXPECT_FALSE(method_of(list, meta_method_untyped(String(name)))) << name;
}

TEST(TableHeader, HoldsTheColumnsItIsMadeWith)
{
    Column const a(String("a"));
    Column const b(String("b"));
    auto const made = TableHeader::cast(TableHeader::getClass()(List<Column>{a, b})).unwrap();
    ASSERT_EQ(made.length(), 2);
    // Identity is compared, not equality: the header holds the given column objects in their order
    // and makes no copies.
    EXPECT_TRUE(same_object(made.at(0).unwrap(), a));
    EXPECT_TRUE(same_object(made.at(1).unwrap(), b));

    EXPECT_TRUE(TableHeader().empty());
    // None stands for no columns and gives an empty header, while a list of integers is refused
    // because its items are no columns.
    EXPECT_TRUE(TableHeader::cast(TableHeader::getClass()(None())).unwrap().empty());
    EXPECT_FALSE(error_message(TableHeader::getClass()(List<Integer>{Integer(1)})).empty());
}

} // namespace
} // namespace zelk
