/*
 * Binds the kernel's database object to the runtime class Database and keeps each thread's current
 * database and server mode. Database::getClass ties names either straight to kernel members or to
 * the free functions above it, which adapt arguments and results where the kernel's own signature
 * does not fit. The SQL functions convert the bindings first, then reach the SQL side through
 * getSqlDatabasePtr and pass on or wrap what it returns. Functions that make or clone a database
 * call refuse_on_server before anything else, so the host must set the mode on a thread before it
 * runs such calls there.
 */
#include "zelk/brindor/Database.h"

#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Sql/Hooks.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "zelk/brindor/CURSOR_DIRECTION.h"
#include "zelk/brindor/CURSOR_LOCATION.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/DATE_FORMAT.h"
#include "zelk/brindor/DB_MODE.h"
#include "zelk/brindor/DUMP_DATA.h"
#include "zelk/brindor/DUMP_TYPE.h"
#include "zelk/brindor/FIELD_TYPE.h"
#include "zelk/brindor/KEYVALUE_ATTRIBUTES.h"
#include "zelk/brindor/KeyValue.h"
#include "zelk/brindor/LOCK_TYPE.h"
#include "zelk/brindor/Link.h"
#include "zelk/brindor/Location.h"
#include "zelk/brindor/OS_TYPE.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/STORAGE_TYPE.h"
#include "zelk/brindor/SqlStatement.h"
#include "zelk/brindor/TABLE_KIND.h"
#include "zelk/brindor/TYPE_CATEGORY.h"
#include "zelk/brindor/Table.h"
#include "zelk/brindor/Type.h"
#include "zelk/brindor/VERBOSE_LEVEL.h"
#include "zelk/brindor/diagnosis.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/brindor/kernel_lists.h"
#include "zelk/brindor/local_only.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/elements.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/WeakRef.h"

namespace zelk::brindor {
namespace {

using xeb::I_Database;
using xeb::smart_ptr;
using SqlDatabase = xeb::wsql::I_SqlDatabase;

// The thread's state, which only the host sets.
thread_local Any t_currentDatabase; ///< a weak reference, or empty
// Each thread starts with false, even one started by a thread in server mode, so the host has to
// call setServerMode on every thread that is to refuse. The constant initializer lets the flag be
// read without any set-up at first use.
thread_local constinit bool t_serverMode = false;

// Serves as the example of the class and as the start of those that example_of builds, so it must
// remain an expression that a member access can follow.
char const* const EXAMPLE = "brindor.Database(brindor.STORAGE_TYPE.RAM)";

// Appends a member to the common example: "compact()" gives
// "brindor.Database(brindor.STORAGE_TYPE.RAM).compact()". The member's text carries its own
// parentheses, so a property such as "isOpen" is passed without them.
std::string example_of(char const* member)
{
    // One operand has to be a std::string, since two character pointers cannot be added.
    return std::string(EXAMPLE) + "." + member;
}

// Backs the initializer of the class: it takes no self and returns a whole new Database, with both
// parameters defaulted where it is registered.
Database make_database(xeb::EStorageType type, bool ownCache)
{
    // Comes before the factory call, so that a refused call has created nothing in the kernel.
    refuse_on_server();
    auto const made = xeb::wsql::CreateLocalSQLDatabase(type, ownCache);
    // The cast crosses from the type that the factory returned to I_Database and gives null when
    // the object has no such side. The constructor accepts the null, and it is the members that
    // then fail. `made` stays in scope until the Database is built, so its reference still holds
    // the object while the raw pointer is being wrapped.
    return Database(smart_ptr<I_Database>(dynamic_cast<I_Database*>(made.get())));
}

// Clones into the database that `target` holds; registered as cloneDB beside the variant that
// takes a Location, and the type of the argument decides between them.
void clone_to_database(Database const& self, Database const& target, bool loadRecords)
{
    // Checked before either handle is opened: on a server thread even an empty Database reports
    // the server error, not "Empty pointer.".
    refuse_on_server();
    auto const db = self.getDatabasePtr();
    db->CloneDB(target.getDatabasePtr(), loadRecords);
}

// The same clone with a place as its target. The kernel's CloneDB is overloaded too, and the type
// of the pointer passed selects the variant.
void clone_to_location(Database const& self, Location const& location, bool loadRecords)
{
    refuse_on_server();
    auto const db = self.getDatabasePtr();
    db->CloneDB(location.getLocationPtr(), loadRecords);
}

// Builds the key structure from a sequence of field types, where the kernel wants an array of
// numbers. The iterator is used up by the call. An empty sequence reaches the kernel as an empty
// array, not as a null one.
KeyValue create_key_value_with_types(Database const& self, xeb::String const& name,
                                     I_Iterator<FIELD_TYPE> const& keyStructure, uint64_t options)
{
    auto const types = xeb::make_smart<xeb::ArrayOfSimples<uint32_t>>();
    // A failure while iterating comes back as a Result, and unwrap raises it here, before
    // CreateKeyValue runs. Without the unwrap, a sequence that broke off would still create a
    // KeyValue, from just the types gathered up to then.
    zelk::internal::for_each_element(keyStructure, FIELD_TYPE::getType(), [&](Any const& item) -> Result<None> {
        // Stores the number of the enum constant, in the order of the sequence and with repeats
        // kept: two fields of one type give two entries, so the position in the array is the
        // position in the key.
        types->AddItem(static_cast<uint32_t>(zelk::internal::borrow<FIELD_TYPE>(item)->value()));
        return {};
    }).unwrap();
    return KeyValue(self.getDatabasePtr()->CreateKeyValue(name, types, options));
}

// Runs the kernel's check with a stream for its report and returns the outcome together with text,
// so a caller gets both from one call.
Tuple<Boolean, zelk::String> diagnose(Database const& self, xeb::EVerboseLevel level)
{
    auto const db = self.getDatabasePtr();
    // The lambda hands back Diagnose's own result. It captures `db` and `level` by reference, so
    // it may run only while this function is still active and must not be stored.
    return diagnosis([&](smart_ptr<xeb::I_OStream> const& report) { return db->Diagnose(report, level); });
}

// Both places are Locations: the first is read as the dump, the second is where the new database
// goes. The Database that it is called on supplies the kernel object and must therefore not be
// empty.
void load_dump(Database const& self, Location const& dump, Location const& newDatabase, DUMP_TYPE type,
               char const* encoding)
{
    auto const db = self.getDatabasePtr();
    // The kernel takes the dump type as a byte and not as an enum, which is why this wrapper
    // exists: SQL is passed as 1 and XML as 2. A constant added to DUMP_TYPE has to fit in eight
    // bits, or the cast would cut it.
    db->LoadDump(dump.getLocationPtr(), newDatabase.getLocationPtr(), static_cast<uint8_t>(type.value()), encoding);
}

// Runs a query whose result is a cursor. The kernel's argument order is location, lock, direction
// and then values, the same order in which the registered method lists them.
Cursor sql_select(Database const& self, xeb::String const& query, xeb::wsql::ECursorLocation location,
                  xeb::wsql::ELockType lock, xeb::wsql::ECursorDirection direction,
                  Option<I_Iterable<Any>> const& bindings)
{
    // Converted before the SQL side is asked for, so a binding that cannot be converted stops the
    // call before the query reaches the kernel. The local also keeps the values alive until the
    // kernel returns.
    auto const values = kernel_bindings(bindings);
    // A null cursor from the kernel is wrapped as well and not reported here; the Cursor is then
    // an empty one.
    return Cursor(self.getSqlDatabasePtr()->SqlSelect(query, location, lock, direction, values));
}

// Takes the same arguments as sql_select but wraps the answer in a QueryResult, because the
// command may yield either a cursor or a count of records.
QueryResult sql_query(Database const& self, xeb::String const& query, xeb::wsql::ECursorLocation location,
                      xeb::wsql::ELockType lock, xeb::wsql::ECursorDirection direction,
                      Option<I_Iterable<Any>> const& bindings)
{
    auto const values = kernel_bindings(bindings);
    return QueryResult(self.getSqlDatabasePtr()->SqlQuery(query, location, lock, direction, values));
}

// Needs no cursor settings, since only a number comes back; the kernel's count is passed on
// unchanged.
uint32_t sql_execute(Database const& self, xeb::String const& query, Option<I_Iterable<Any>> const& bindings)
{
    auto const values = kernel_bindings(bindings);
    return self.getSqlDatabasePtr()->SqlExecute(query, values);
}

// Reads the kernel's tables into a List of handles; links, key_values and types below follow the
// same steps for their own kind.
List<Table> tables(Database const& self)
{
    auto const db = self.getDatabasePtr();
    // The local pointer lets both arguments come from one fetch, so the list is read from the very
    // kernel object that is passed along beside it.
    return kernel_list<Table>(db, db->get_Tables());
}

List<Link> links(Database const& self)
{
    auto const db = self.getDatabasePtr();
    return kernel_list<Link>(db, db->get_Links());
}

List<KeyValue> key_values(Database const& self)
{
    auto const db = self.getDatabasePtr();
    return kernel_list<KeyValue>(db, db->get_KeyValues());
}

// Backs the property "types", while the method "type" finds a single one by name through
// TYPE_NAMED.
List<Type> types(Database const& self)
{
    auto const db = self.getDatabasePtr();
    return kernel_list<Type>(db, db->get_Types());
}

/// A separator as a String of its one unit, and back: an empty String gives the unit 0, and units past the first are
/// ignored.
template <char16_t (I_Database::*Get)() const, void (I_Database::*Put)(char16_t)>
struct separator {
    // The count stands first in the braces, so {1, u'/'} is the String "/". The result has one
    // unit even when the kernel returns the unit 0; a caller that looks for "no separator" has to
    // test the unit, not the length.
    static zelk::String get(Database const& self) { return {1, ((*self.getDatabasePtr()).*Get)()}; }
    static void put(Database const& self, zelk::String const& text)
    {
        ((*self.getDatabasePtr()).*Put)(text.size() ? text.at(0) : u'\0');
    }
};

using date_separator = separator<&I_Database::get_DateSep, &I_Database::put_DateSep>;
using time_separator = separator<&I_Database::get_TimeSep, &I_Database::put_TimeSep>;
using key_delimiter = separator<&I_Database::get_KeyDelimiter, &I_Database::put_KeyDelimiter>;

// The kernel's overloads, by their parameters.
constexpr auto CREATE_KEY_VALUE =
    static_cast<smart_ptr<xeb::I_KeyValue> (I_Database::*)(xeb::String const&, uint64_t)>(&I_Database::CreateKeyValue);
// The cast names the full signature, since the bare member name is ambiguous among the overloads.
// If the kernel's signature changes, this stops compiling and cannot slip over to another
// overload.
constexpr auto CREATE_KEY_VALUE_WITH_TEXT =
    static_cast<smart_ptr<xeb::I_KeyValue> (I_Database::*)(xeb::String const&, xeb::String const&, uint64_t)>(
        &I_Database::CreateKeyValue);
// The trailing const belongs to the signature: without it the cast would not match this getter.
constexpr auto TYPE_NAMED =
    static_cast<smart_ptr<xeb::I_Type> (I_Database::*)(xeb::String const&) const>(&I_Database::get_Type);

// Shared default for the options of createKeyValue and of both createKeyValueWithKey variants, so
// the three stay alike when it changes.
auto const NO_OPTIONS = KEYVALUE_ATTRIBUTES::None;

} // namespace

// The registered names and parameter names are what callers at run time use, so renaming one
// breaks them even though the C++ code still compiles. The parameter text must list the parameters
// in the order of the bound function, with self first for members.
Class<Database> const& Database::getClass()
{
    // Defaults fill the last parameters. For dump, four values are given for "self, location,
    // type, data, format, os_type, encoding", so data, format, os_type and encoding may be left
    // out, while location and type must be passed. A parameter added at the end without a default
    // would shift each value onto the wrong one. Two names are registered twice and told apart by
    // argument type: cloneDB takes a Database or a Location, createKeyValueWithKey a sequence of
    // field types or a text.
    return describe_once<Database>([](class_builder& type) {
        // Members of SqlDatabase, such as CreateStatement, are bound directly although the handle
        // holds an I_Database: the conversion in the header calls getSqlDatabasePtr for them, so
        // they fail with "Empty pointer." when there is no SQL side. Open, close, create and the
        // setters of location, mode and rbJournalFolder go through local_only_decorator, while the
        // getters of those three properties are bound without it. A new member that opens or moves
        // files needs the same wrapping to keep the rule stated at the class.
        type.module("brindor")
            .extends<I_HasName, I_RuntimeOnly>()
            .doc("Interface that defines specific API to work with a database.")
            .example_cpp("const Database db(STORAGE_TYPE::RAM);")
            .example_js_py(EXAMPLE)
            .methods(
                method(Any::$__init__, make_database, "type, ownCache").independent().defaults(1, false),
                method("checkRollback", &I_Database::CheckRollback)
                    .doc("Returns TRUE if a closed db will be rolled back on the db.open() call."),
                method("close", local_only_decorator(&I_Database::Close)).doc("Closes files of this object."),
                method("cloneDB", clone_to_database, "self, target, load_records").doc("Clone this db to the new one."),
                method("cloneDB", clone_to_location, "self, location, load_records")
                    .doc("Clone this db to the new one."),
                method("compact", &I_Database::Compact)
                    .doc("Compact the database.")
                    .example_js_py(example_of("compact()")),
                method("create", local_only_decorator(&I_Database::Create))
                    .doc("Creates files of this object on Device."),
                method("createKeyValue", CREATE_KEY_VALUE, "self, name, options")
                    .defaults(KEYVALUE_ATTRIBUTES(NO_OPTIONS))
                    .doc("Creates a new KeyValue in the Database"),
                method("createKeyValueWithKey", create_key_value_with_types, "self, name, keyStructure, options")
                    .defaults(KEYVALUE_ATTRIBUTES(NO_OPTIONS))
                    .doc("Creates a new KeyValue in the Database"),
                method("createKeyValueWithKey", CREATE_KEY_VALUE_WITH_TEXT, "self, name, keyStructure, options")
                    .defaults(KEYVALUE_ATTRIBUTES(NO_OPTIONS))
                    .doc("Creates a new KeyValue in the Database"),
                method("createStatement", &SqlDatabase::CreateStatement, "self, query"),
                method("createTable", &I_Database::CreateTable, "self, name, tableKind, storage, tableStructure")
                    .defaults(TABLE_KIND(TABLE_KIND::Permanent), STORAGE_TYPE(STORAGE_TYPE::Default),
                              xeb::kDefaultTableStructure)
                    .doc("Creates a new Table in the Database."),
                method("createType", &I_Database::CreateType, "self, name, category")
                    .doc("Creates a new Type in the Database."),
                method("cursor", &SqlDatabase::get_Cursor, "self, index").doc(""),
                method("defragment", &I_Database::Defragment)
                    .doc("Defragment the database.")
                    .example_js_py(example_of("defragment()")),
                method("diagnose", diagnose, "self, level")
                    .defaults(VERBOSE_LEVEL(VERBOSE_LEVEL::Normal))
                    .doc("Performs diagnose of the Database."),
                method("dropKeyValue", &I_Database::DropKeyValue, "self, keyvalue")
                    .doc("Removes KeyValue from database."),
                method("dropLink", &I_Database::DropLink, "self, link").doc("Removes link from database."),
                method("dropTable", &I_Database::DropTable, "self, table").doc("Removes table from database."),
                method("dropType", &I_Database::DropType, "self, type").doc("Removes type from database."),
                method("dump", &I_Database::Dump, "self, location, type, data, format, os_type, encoding")
                    .defaults(DUMP_DATA(DUMP_DATA::StructureAndRecords), true, OS_TYPE(OS_TYPE::Default), "UTF-16")
                    .doc("Dumps the database to the specified disk location."),
                method("flush", &I_Database::Flush).doc("Flushes files of object from Cache to Device if needed."),
                method("keyValue", &I_Database::get_KeyValue, "self, name"),
                method("link", &I_Database::get_Link, "self, name"),
                method("loadDump", load_dump, "self, dump_location, new_db_location, dump_type, encoding")
                    .defaults("UTF-16")
                    .doc("Loads the specified dump file into a new fresh database."),
                method("open", local_only_decorator(&I_Database::Open)).doc("Opens files of this object on Device."),
                method("reindex", &I_Database::Reindex)
                    .doc("Reindex the database.")
                    .example_js_py(example_of("reindex()")),
                method("repair", &I_Database::Repair).doc("Repair the database.").example_js_py(example_of("repair()")),
                method("sqlExecute", sql_execute, "self, query, bindings")
                    .defaults(None())
                    .doc("Executes any SQL command except SELECT. Returns the number of affected records."),
                method("sqlQuery", sql_query, "self, query, location, lock_type, direction, bindings")
                    .defaults(CURSOR_LOCATION(CURSOR_LOCATION::Client), LOCK_TYPE(LOCK_TYPE::ReadOnly),
                              CURSOR_DIRECTION(CURSOR_DIRECTION::ForwardOnly), None())
                    .doc("Executes any SQL command. Returns the object contained cursor or affected records' count "
                         "depends on query matter."),
                method("sqlSelect", sql_select, "self, query, location, lock_type, direction, bindings")
                    .defaults(CURSOR_LOCATION(CURSOR_LOCATION::Client), LOCK_TYPE(LOCK_TYPE::ReadOnly),
                              CURSOR_DIRECTION(CURSOR_DIRECTION::ForwardOnly), None())
                    .doc("Executes SQL SELECT or SHOW commands for database."),
                method("table", &I_Database::get_Table, "self, name"),
                method("throwOut", &I_Database::ThrowOut).doc("Removes files of this object from Device."),
                method("type", TYPE_NAMED, "self, name"))
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&I_Database::get_Name))
            .properties(
                property<UInt32>("century1")
                    .getter(&I_Database::get_Century1)
                    .setter(&I_Database::put_Century1)
                    .doc("Used to auto adjust century: YY -> YYYYYY"),
                property<UInt32>("century2")
                    .getter(&I_Database::get_Century2)
                    .setter(&I_Database::put_Century2)
                    .doc("Used to auto adjust century: YY -> YYYYYY"),
                property<UInt16>("centuryBound")
                    .getter(&I_Database::get_CenturyBound)
                    .setter(&I_Database::put_CenturyBound)
                    .doc("This parameter allows to Brindor db engine covert string with year in format YY to YYYY "
                         "format."),
                property<UInt32>("cursorCount")
                    .getter(&SqlDatabase::get_CursorCount)
                    .doc("Count of cursors for this db."),
                property<DATE_FORMAT>("dateFormat")
                    .getter(&I_Database::get_DateFormat)
                    .setter(&I_Database::put_DateFormat)
                    .doc("DateTime format for database.")
                    .example_js_py(example_of("dateFormat")),
                property<zelk::String>("dateSep")
                    .getter(date_separator::get)
                    .setter(date_separator::put)
                    .doc("Date separator, on default '/'.")
                    .example_js_py(example_of("dateSep")),
                property<UInt32>("indexCount")
                    .getter(&I_Database::get_IndexCount)
                    .doc("Count of indexes in the database."),
                property<Boolean>("isExists")
                    .getter(&I_Database::get_Exists)
                    .doc("TRUE if this Storage already have files on device.")
                    .example_js_py(example_of("isExists")),
                property<Boolean>("isMonitored")
                    .getter(&I_Database::get_IsMonitored)
                    .setter(&I_Database::put_IsMonitored)
                    .doc("True if db is monitored (collect additional statistic).")
                    .example_js_py(example_of("isMonitored")),
                property<Boolean>("isOpen")
                    .getter(&I_Database::get_IsOpen)
                    .doc("TRUE if storage is opened now.")
                    .example_js_py(example_of("isOpen")),
                property<Boolean>("isReadOnly")
                    .getter(&I_Database::get_IsReadOnly)
                    .setter(&I_Database::put_IsReadOnly)
                    .doc("TRUE if Storage is located on locked volume, or its files marked as read-only.")
                    .example_js_py(example_of("isReadOnly")),
                property<Boolean>("isRemote")
                    .getter(&I_Database::get_IsRemote)
                    .doc("TRUE if DB is located on server.")
                    .example_js_py(example_of("isRemote")),
                property<Boolean>("journaled")
                    .getter(&I_Database::get_Journaled)
                    .setter(&I_Database::put_Journaled)
                    .doc("True if db is journaled (db changes go to the rollback log)."),
                property<zelk::String>("keyDelimiter").getter(key_delimiter::get).setter(key_delimiter::put),
                property<UInt32>("keyValueCount")
                    .getter(&I_Database::get_KeyValueCount)
                    .doc("Count of key-values in the databases."),
                property<List<KeyValue>>("keyValues").getter(key_values),
                property<UInt32>("lastInsertedRecID")
                    .getter(&I_Database::get_LastInsertedRecID)
                    .doc("Last inserted RecID.")
                    .example_js_py(example_of("lastInsertedRecID")),
                property<UInt32>("linkCount").getter(&I_Database::get_LinkCount).doc("Count of links in the database."),
                property<List<Link>>("links").getter(links),
                property<Location>("location")
                    .getter(&I_Database::get_Location)
                    .setter(local_only_decorator(&I_Database::put_Location))
                    .doc("Location of this db storage."),
                property<DB_MODE>("mode")
                    .getter(&I_Database::get_Mode)
                    .setter(local_only_decorator(&I_Database::put_Mode))
                    .doc("Mode for this db"),
                property<Location>("rbJournalFolder")
                    .getter(&I_Database::get_RbJournalFolder)
                    .setter(local_only_decorator(&I_Database::put_RbJournalFolder))
                    .doc("RollBack journal location for this database."),
                property<UInt16>("schemaVersion")
                    .getter(&I_Database::get_SchemaVersion)
                    .setter(&I_Database::put_SchemaVersion)
                    .doc("Schema version of database.")
                    .example_js_py(example_of("schemaVersion")),
                property<UInt32>("segmentSize")
                    .getter(&I_Database::get_SegmentSize)
                    .setter(&I_Database::put_SegmentSize)
                    .doc("Segment size of Volume(s) for this db in bytes.")
                    .example_js_py(example_of("segmentSize")),
                property<UInt64>("size").getter(&I_Database::get_Size).doc("Size of Database in bytes."),
                property<UInt32>("tableCount")
                    .getter(&I_Database::get_TableCount)
                    .doc("Count of tables in the database."),
                property<List<Table>>("tables").getter(tables),
                property<zelk::String>("timeSep")
                    .getter(time_separator::get)
                    .setter(time_separator::put)
                    .doc("Time separator, on default ':'.")
                    .example_js_py(example_of("timeSep")),
                property<UInt32>("typeCount").getter(&I_Database::get_TypeCount).doc("Count of types in the database."),
                property<List<Type>>("types").getter(types))
            .fields(field($_db).doc("Wrapped XEB:I_Database_Ptr, must be not NULL."));
    });
}

// Queries the held kernel object for its SQL interface. An empty handle and a database without
// that interface end in the same error, so the message alone does not tell the two apart.
smart_ptr<SqlDatabase> Database::getSqlDatabasePtr() const
{
    auto sql = xeb::query_interface<SqlDatabase>(getDatabasePtr());
    // The test keeps a null pointer from reaching callers, which use the result at once without a
    // check of their own.
    if (!sql)
        binding::throw_empty_pointer();
    return sql;
}

// Turns the thread's weak reference into a counted one: as long as the caller keeps the returned
// Option, the database stays alive. Test the Option on each call, since an earlier success says
// nothing about the next one.
Option<Database> Database::currentDatabase()
{
    // An empty Any means that no database was set on this thread or that it was cleared; it has to
    // be ruled out before the unchecked cast, which needs a real object.
    if (!zelk::internal::object_of(t_currentDatabase))
        return {};
    // The cast is unchecked and relies on setCurrentDatabase being the sole writer, which stores
    // either nothing or a weak reference to a Database. The cast of the target below rests on the
    // same rule.
    auto const target = zelk::internal::unchecked_cast<WeakRef_Generic>(t_currentDatabase).resolve();
    return target.has_value() ? Option<Database>(zelk::internal::unchecked_cast<Database>(target.unwrap()))
                              : Option<Database>();
}

// Stores no counted reference, so the host has to keep the database itself: after setting one that
// exists only as a temporary, currentDatabase() gives None. Passing None clears the setting.
void Database::setCurrentDatabase(Option<Database> const& db)
{
    Any reference = db.has_value() ? Any(weak_ref(db.unwrap())) : Any();
    // Swapped, not assigned: the old reference ends up in the local and is released when the
    // function returns, at a time when the thread's variable already holds its new value.
    std::swap(t_currentDatabase, reference);
}

bool Database::isServerMode() noexcept
{
    return t_serverMode;
}

// Changes the calling thread alone. A member checks the mode once, when it is called, so a later
// change does not stop work that has already begun.
void Database::setServerMode(bool serverMode) noexcept
{
    t_serverMode = serverMode;
}

// Meant as the first statement of a function, ahead of any kernel call, so that a refusal leaves
// everything as it was. It returns normally on threads whose mode was never set.
void refuse_on_server()
{
    if (t_serverMode)
        throw Error("Unable to use this method on a server.");
}

} // namespace zelk::brindor
