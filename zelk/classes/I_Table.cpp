/*
 * Supplies the default members of a table, so that a class has to give little more than its rows,
 * its column count and its column names. The C++ members call the script members by name, and the
 * defaults call those C++ members back, so an override in a class is used by every default that
 * depends on it. The names and the name of one column are derived from each other, which is why a
 * guard runs before either default. Column objects come from two hooks that are registered at run
 * time and may still be null.
 */
#include "zelk/classes/I_Table.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/closure.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/Generator.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"

#include <atomic>

namespace zelk {

using namespace internal;

namespace {

using column_argument = Union<Integer, String>;

// Both stay null until `set_table_columns` runs, and each reader handles null. `constinit` gives
// them their value before any dynamic initialization, so an early registration is not overwritten.
constinit std::atomic<Any (*)(String const&)> g_make_column{nullptr};
constinit std::atomic<Type (*)()> g_column_type{nullptr};

/// The property of a Column.
constinit meta_property<Type> const COLUMN_TYPE{"type"};

Type column_type()
{
    // Before registration the element type of "columns" is that of Any, which lets a list hold
    // plain names.
    auto* const type = g_column_type.load(std::memory_order_acquire);
    return type ? type() : Any::getType();
}

Any empty_list(Type const& elements)
{
    return adopt(new object_value_list(elements, {}));
}

object_value_class const& table_class()
{
    return object_as<object_value_class>(I_Table::getClass());
}

bool answers_with_default(Option<I_Callable_Generic> const& found, member const* fallback)
{
    // Compares object identity, not behaviour: a method counts as the default only when the lookup
    // gives the very object stored in the interface's class.
    return found && fallback && object_of(found.unwrap()) == object_of(fallback->value);
}

/// The defaults of `columnName` and `columnNames` each ask the other: a table has to give one of them.
void refuse_unnamed_columns(I_Table const& self)
{
    auto const name = method_of(self, I_Table::$columnName);
    auto const names = property_of(self, I_Table::$$columnNames);
    member const* defaultNames = table_class().find_property(I_Table::$$columnNames);
    // A lookup that finds nothing counts as the table's own, so the exception is thrown only when
    // both members are shown to be the defaults. Without it, `columnNames` would ask `columnName`,
    // which would ask `columnNames` again, without end.
    bool const ownNames = !names || !defaultNames || object_of(names.unwrap()) != object_of(defaultNames->value);
    if (!ownNames && answers_with_default(name, table_class().find_method(I_Table::$columnName)))
        throw Error(String("[{}] The table gives neither 'columnNames' nor 'columnName'.").arg(class_of(self).name()));
}

/// One item for each column: its name, or a Column of that name.
Any list_of_columns(I_Table const& self, bool names)
{
    int64_t const count = self.columnCount();
    auto const list = unchecked_cast<List<Any>>(empty_list(names ? String::getType() : column_type()));
    if (count <= 0)
        return list;
    // Placed after the empty case, so a table of zero columns needs no names, and before the loop,
    // whose first `columnName` call could otherwise enter the cycle.
    refuse_unnamed_columns(self);
    list.reserve(count);
    // Loaded once, so that all items of one list are made the same way. Without a maker the list
    // holds the plain names.
    auto* const make = g_make_column.load(std::memory_order_acquire);
    for (int64_t index = 0; index < count; ++index) {
        // An Error for one name throws and gives up the whole list; no partial list is returned.
        String const name = self.columnName(index).unwrap();
        list.append(names || !make ? Any(name) : make(name)).unwrap();
    }
    return list;
}

I_Sequence_Generic default_columns(I_Table const& self)
{
    return unchecked_cast<I_Sequence_Generic>(list_of_columns(self, false));
}

I_Sequence<String> default_column_names(I_Table const& self)
{
    return unchecked_cast<I_Sequence<String>>(list_of_columns(self, true));
}

int64_t default_column_index(I_Table const& self, String const& name)
{
    return self.columnNames().indexOf(name, 0).unwrap().value();
}

Result<String> default_column_name(I_Table const& self, int64_t index)
{
    // The cycle can be entered from this side as well, when a caller asks for one name before
    // anything has asked for the list.
    refuse_unnamed_columns(self);
    return self.columnNames().at(index);
}

/// The index of a column given by its index or its name. A name that no column has is out of range, rather than a
/// column counted from either end.
int64_t index_of(I_Table const& self, column_argument const& column)
{
    // An index is passed on without a range check; the sequence it is later used on decides what
    // 99 or -1 means. Only names are checked below.
    if (auto const index = Integer::cast(column))
        return index.unwrap().value();
    // Asked through the interface, as `columnIndex()` asks: a method that declares no index counts as missing.
    auto const index = call_interface_method(I_Table::$columnIndex, self, column).resolved().unwrap();
    // None and a negative index both mean that no column has the name. A call that failed has
    // already thrown in `unwrap`, so its own Error is kept. The message gives -1 whatever the name
    // was.
    if (!index || index.unwrap().value() < 0)
        throw Error(String("Index out of range: {}.").arg(int64_t{-1}));
    return index.unwrap().value();
}

Result<Type> default_column_type(I_Table const& self, column_argument const& column)
{
    // Takes the item of "columns" at that index and reads its "type" property. An unknown name, or
    // an Error from `at`, throws here, while a failed read of the property is returned as an
    // Error.
    Any const found = self.columns().at(index_of(self, column)).unwrap();
    return property_value_cast(found, COLUMN_TYPE);
}

/// Each walk over the values of one column walks the rows anew.
Generator_Generic column_values_iterator(I_Table const& table, int64_t index)
{
    // The rows as they are: each is checked when it is read.
    I_Iterator_Generic const rows = table.I_Iterable_Generic::iter();
    // The closure holds the iterator, so each call moves on by one row and gives one cell. With
    // index 2 and the rows (a, b, c) and (d, e, f), the first call gives c and the second f. A row
    // that is no sequence gives an Error value for that step.
    auto const step = [rows, index]() -> Any {
        Any const row = rows.next().unwrap();
        auto const cells = I_Sequence_Generic::cast(row);
        if (!cells)
            return result_error_cast_source("I_Sequence_Generic", row);
        return cells.unwrap().at(index);
    };
    return make_generator(Untyped::getType(), unchecked_cast<I_Callable_Generic>(make_closure(step)));
}

Result<I_Iterable_Generic> default_column_values(I_Table const& self, column_argument const& column)
{
    // A name is resolved once, here, and not on each walk: if the columns are reordered later, the
    // result still reads the old position.
    int64_t const index = index_of(self, column);
    // Asked through the method, so that a table with its own "columnType" decides the element type
    // of the result. An Error throws.
    Type const type = call_interface_method(I_Table::$columnType, self, Integer(index)).unwrap();
    auto& iterable = object_as<object_value_class>(I_Iterable_Generic::getClass());
    Class_Generic const parent = iterable.instantiate({type}).unwrap();

    // The table is captured by value because the closure outlives this call, and the reference
    // `self` would not.
    auto const iter = [self, index](Any const&) { return column_values_iterator(self, index); };
    // The iterator function is part of a class definition, not of an instance, so each call
    // defines a new class. It extends the iterable of the column's type, overrides only "iter",
    // and is instantiated once without arguments.
    class_builder values("Column");
    values.extends(parent).add_entry(DefClassEntries::methods_override,
                                     {parent, method(I_Iterable_Generic::$iter, iter).to_method()});
    Class_Generic const made = defclass_impl(values.definition()).unwrap();
    return result_cast<I_Iterable_Generic>(made());
}

Result<I_Table> not_implemented(I_Table const&, Any const&)
{
    // Shared by "filtered" and "selectColumns". The lambdas that call it exist to keep the
    // declared parameter types, since this function takes Any.
    return Error::notImplemented();
}

} // namespace

void internal::set_table_columns(table_columns columns) noexcept
{
    // The maker is stored before the type, while `list_of_columns` loads the type before the
    // maker. With release and acquire, a thread that sees the new type therefore also sees the new
    // maker, and does not put plain names into a list typed for columns. The opposite mix, an
    // untyped list with column objects, does no harm.
    g_make_column.store(columns.make, std::memory_order_release);
    g_column_type.store(columns.type, std::memory_order_release);
}

Class<I_Table> const& I_Table::getClass()
{
    return describe_once<I_Table>([](class_builder& type) {
        type.extends<I_Iterable<I_Sequence_Generic>>()
            .module("zelk")
            .abstract()
            .doc("Base class for table-structered data.")
            .properties(property($$columns, default_columns).doc("Columns in the table."),
                        property($$columnNames, default_column_names).doc("Names of columns."))
            .properties_abstract(property($$columnCount).doc("Returns a number of columns in the table."))
            .methods(
                method($columnIndex, default_column_index, "( self: @Self, name: String ) -> Integer?")
                    .doc("Returns a column index by its name."),
                method($columnName, default_column_name, "( self: @Self, column: Integer ) -> String")
                    .doc("Returns a column name by its index."),
                method($columnType, default_column_type, "self, column").doc("Returns a column type."),
                method($columnValues, default_column_values, "self, column").doc("Returns values from the column."),
                method(
                    $filtered,
                    +[](I_Table const& self, I_Callable<Boolean> const& filter) {
                        return not_implemented(self, filter);
                    },
                    "self, filter")
                    .doc("Returns a new table with filtered records."),
                method(
                    $selectColumns,
                    +[](I_Table const& self, I_Iterable<column_argument> const& columns) {
                        return not_implemented(self, columns);
                    },
                    "self, columns")
                    .doc("Returns a new table with selected columns."));
    });
}

int64_t I_Table::columnCount() const
{
    return internal::property_value_cast(*this, $$columnCount).unwrap_or(Integer(0)).value();
}

I_Sequence<String> I_Table::columnNames() const
{
    auto const names = internal::property_value_cast(*this, $$columnNames);
    // The declared element type decides, not the items: a sequence declared with Any gives the
    // empty list even when each item is a text.
    if (names.has_value() && names.unwrap().elementsType().conformsTo(String::getClass()))
        return names.unwrap();
    return unchecked_cast<I_Sequence<String>>(empty_list(String::getType()));
}

I_Sequence_Generic I_Table::columns() const
{
    auto const columns = internal::property_value_cast(*this, $$columns);
    // The test grows stricter with registration. Until then the column type is that of Any;
    // afterwards a sequence declared with another element type is replaced by the empty list.
    if (columns.has_value() && columns.unwrap().elementsType().conformsTo(column_type()))
        return columns.unwrap();
    return unchecked_cast<I_Sequence_Generic>(empty_list(column_type()));
}

Option<Integer> I_Table::columnIndex(String const& name) const
{
    auto const index = internal::call_interface_method($columnIndex, *this, name).resolved();
    if (index.is_error())
        return {};
    return index.unwrap();
}

Result<String> I_Table::columnName(int64_t index) const
{
    return internal::call_interface_method($columnName, *this, Integer(index));
}

Result<Type> I_Table::columnType(int64_t index) const
{
    return internal::call_interface_method($columnType, *this, Integer(index));
}

Result<Type> I_Table::columnType(String const& name) const
{
    // With the default method and the names a and b, "b" goes through "columnIndex" to 1, and the
    // type is read from the second item of "columns".
    return internal::call_interface_method($columnType, *this, name);
}

Result<I_Iterable_Generic> I_Table::columnValues(int64_t index) const
{
    return internal::call_interface_method($columnValues, *this, Integer(index));
}

Result<I_Iterable_Generic> I_Table::columnValues(String const& name) const
{
    return internal::call_interface_method($columnValues, *this, name);
}

Result<I_Table> I_Table::filtered(I_Callable<Boolean> const& filter) const
{
    return internal::call_interface_method($filtered, *this, filter);
}

Result<I_Table> I_Table::selectColumns(I_Iterable_Generic const& columns) const
{
    // The items are not checked here; the method declares an iterable of indexes or names, while
    // this signature accepts any iterable.
    return internal::call_interface_method($selectColumns, *this, columns);
}

} // namespace zelk
