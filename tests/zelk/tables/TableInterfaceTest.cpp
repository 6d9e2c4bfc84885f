/*
 * Checks what the table interface supplies by default to a class that gives only its rows, its
 * column count and, in some cases, its column names. The small classes are built at run time and
 * keep their rows in a field that their iterator method reads. From the names the defaults derive
 * columns, indexes, types and column values; without names they must answer an error rather than
 * call each other forever. Operations that have no default, such as filtering, answer "Not
 * implemented."
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Table.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/modules/method_access.h"
#include "zelk/tables/Column.h"
#include "zelk/values/Integer.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

using internal::class_builder;
using test::error_message;

List<Any> list_of(std::initializer_list<Any> items)
{
    List<Any> made;
    // Each append answers a result, and unwrapping it makes a refused item fail at once instead of
    // leaving a shorter list.
    for (Any const& item : items)
        made.append(item).unwrap();
    return made;
}

I_Iterator_Generic rows_iterator(Any const& self)
{
    // A new iterator is made on each call, which is what lets one column be walked more than once.
    // The cast is unchecked, so `_rows` must hold something iterable before a table is walked.
    return internal::unchecked_cast<I_Iterable_Generic>(self.fieldValue("_rows").unwrap()).iter();
}

/// A table of the rows [1, 2, 3] and [4, 5, 6] that gives its count and, if `named`, its column names "a", "b", "c".
I_Table small_table(bool named)
{
    class_builder type(named ? "NamedTable" : "UnnamedTable");
    type.extends<I_Table>()
        .fields("_rows")
        .override_methods<I_Table>(method(I_Iterable_Generic::$iter, rows_iterator))
        .override_properties<I_Table>(property(I_Table::$$columnCount).value(3));
    // Without this override the class gives neither 'columnNames' nor 'columnName', which is the
    // case that the recursion test needs.
    if (named) {
        List<String> names;
        for (char const* name : {"a", "b", "c"})
            names.append(String(name)).unwrap();
        type.override_properties<I_Table>(property(I_Table::$$columnNames).value(names));
    }
    Any const table = type.define().unwrap()();
    // The rows are set on the instance, not the class, and only after it is made, since the
    // definition merely declares the field.
    table.setFieldValue("_rows", list_of({list_of({1, 2, 3}), list_of({4, 5, 6})})).unwrap();
    return I_Table::cast(table).unwrap();
}

std::vector<int64_t> values_of(Result<I_Iterable_Generic> const& column)
{
    // Unwrapping each cell as an Integer makes a cell of another kind end the test rather than
    // drop out of the list.
    std::vector<int64_t> values;
    for (Any const& value : column.unwrap())
        values.push_back(Integer::cast(value).unwrap().value());
    return values;
}

} // namespace

TEST(TableInterface, ATableThatNamesItsColumnsAnswersEveryColumnQuestion)
{
    I_Table const table = small_table(true);
    std::vector<std::string> columns;
    for (Any const& column : table.columns())
        columns.push_back(Column::cast(column).unwrap().name().toStdString() + ":" +
                          Column::cast(column).unwrap().type().name().toStdString());
    // The class names its columns but gives no types, so each default column has type Any.
    EXPECT_EQ(columns, (std::vector<std::string>{"a:Any", "b:Any", "c:Any"}));
    EXPECT_EQ(table.columnName(1).unwrap(), "b");
    EXPECT_EQ(table.columnIndex("b").unwrap().value(), 1);
    // An unknown name still gives a present result, holding -1; an empty result means something
    // else, as the tests below show.
    EXPECT_EQ(table.columnIndex("z").unwrap().value(), -1);
    EXPECT_EQ(table.columnType("c").unwrap().name(), "Any");

    // Each walk over a column's values walks the rows anew.
    auto const third = table.columnValues(2);
    EXPECT_EQ(values_of(third), (std::vector<int64_t>{3, 6}));
    EXPECT_EQ(values_of(third), (std::vector<int64_t>{3, 6}));
    EXPECT_EQ(values_of(table.columnValues("b")), (std::vector<int64_t>{2, 5}));
    // A negative index counts from the end; a name that no column has is out of range.
    EXPECT_EQ(values_of(table.columnValues(-1)), (std::vector<int64_t>{3, 6}));
    // The -1 from the failed lookup must not be taken for a negative index. Passed by the caller,
    // -1 means the last column and gives 3 and 6; coming from the lookup of "z", it is an error.
    EXPECT_EQ(error_message(table.columnValues("z")), "Index out of range: -1.");
    EXPECT_EQ(error_message(table.columnType("z")), "Index out of range: -1.");

    EXPECT_EQ(
        error_message(table.filtered(I_Callable<Boolean>::cast(method("f", [] { return true; }).to_method()).unwrap())),
        "Not implemented.");
    List<Integer> first;
    first.append(Integer(0)).unwrap();
    EXPECT_EQ(error_message(table.selectColumns(first)), "Not implemented.");
}

TEST(TableInterface, ATableThatNamesNoColumnGetsAnErrorInPlaceOfEndlessRecursion)
{
    I_Table const table = small_table(false);
    auto const refusal = "[UnnamedTable] The table gives neither 'columnNames' nor 'columnName'.";
    // The same refusal must come out of the method and of both properties, since all three depend
    // on the names.
    EXPECT_EQ(error_message(table.columnName(0)), refusal);
    EXPECT_EQ(error_message(table.propertyValue("columnNames")), refusal);
    EXPECT_EQ(error_message(table.propertyValue("columns")), refusal);
    // The accessors fall back to empty lists.
    EXPECT_EQ(table.columnNames().length(), 0);
    EXPECT_EQ(table.columns().length(), 0);
    // The interface's own names are a sequence of texts, whatever list a default makes.
    auto const names = I_Table::getClass().definedProperty(I_Table::$$columnNames).unwrap();
    EXPECT_EQ(names.getter().resultType().name(), String("I_Sequence<String>"));
}

TEST(TableInterface, AColumnIndexCountsOnlyFromAMethodThatDeclaresAnIndexOrNone)
{
    struct Case {
        internal::method_builder index;
        char const* found;
        char const* type; // of the column named "a", which the defaults find by `columnIndex`
    };
    auto const missing = "Indexed: Method not found: columnIndex";
    // What counts is the declared result type, not the value. The second lambda answers 1 just
    // like the first, but declares Any, so its method is treated as not found. An empty Option is
    // accepted as a method and makes columnType report index -1, while an Error from a Result
    // reaches the caller with its own text.
    Case const cases[] = {
        {method(I_Table::$columnIndex, [](Any const&, String const&) { return Integer(1); }), "1", "Any"},
        {method(I_Table::$columnIndex, [](Any const&, String const&) { return Any(1); }), "none", missing},
        {method(I_Table::$columnIndex, [](Any const&, String const&) { return String("1"); }), "none", missing},
        {method(I_Table::$columnIndex, [](Any const&, String const&) -> Option<Integer> { return {}; }), "none",
         "Index out of range: -1."},
        {method(I_Table::$columnIndex, [](Any const&, String const&) -> Result<Integer> { return Error("lost"); }),
         "none", "lost"},
    };
    List<String> names;
    for (char const* name : {"a", "b"})
        names.append(String(name)).unwrap();
    for (auto const& [index, found, type] : cases) {
        auto const made = class_builder("Indexed")
                              .extends<I_Table>()
                              .override_methods<I_Table>(method(I_Iterable_Generic::$iter, rows_iterator), index)
                              .override_properties<I_Table>(property(I_Table::$$columnCount).value(2),
                                                            property(I_Table::$$columnNames).value(names))
                              .define()
                              .unwrap();
        I_Table const table = I_Table::cast(made()).unwrap();
        auto const column = table.columnIndex("a");
        // An empty result is written as "none", which sets it apart from an index that was found.
        EXPECT_EQ(column ? std::to_string(column.unwrap().value()) : "none", found);
        auto const typed = table.columnType("a");
        EXPECT_EQ(typed.has_value() ? typed.unwrap().name().toStdString() : error_message(typed), type) << found;
    }
}

TEST(TableInterface, WhatIsNoTableHasNoColumns)
{
    // The unchecked cast puts a table handle on an integer, so no table method exists behind it.
    // The accessors must then answer zero, an empty list and an empty result instead of failing.
    I_Table const number = internal::unchecked_cast<I_Table>(Any(Integer(5)));
    EXPECT_EQ(number.columnCount(), 0);
    EXPECT_EQ(number.columnNames().length(), 0);
    EXPECT_FALSE(number.columnIndex("a").has_value());
}

} // namespace zelk
