/*
 * Queues everything that the script module consists of while the library's globals are being
 * initialised. The initialiser of g_queued calls queue_module, which hands over one describe
 * function per entry of CLASSES and then the two register functions, each group under its own
 * level. Nothing is described or registered at that moment; the handlers only run later, during
 * zelk_init. A class that is absent from CLASSES is not queued here.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "zelk/brindor/COMPARE_TYPE.h"
#include "zelk/brindor/CURSOR_DIRECTION.h"
#include "zelk/brindor/CURSOR_LOCATION.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/DATE_FORMAT.h"
#include "zelk/brindor/DB_MODE.h"
#include "zelk/brindor/DUMP_DATA.h"
#include "zelk/brindor/DUMP_TYPE.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/FIELD_TYPE.h"
#include "zelk/brindor/Field.h"
#include "zelk/brindor/KEYVALUE_ATTRIBUTES.h"
#include "zelk/brindor/KEYVALUE_KIND.h"
#include "zelk/brindor/KeyValue.h"
#include "zelk/brindor/LINK_KIND.h"
#include "zelk/brindor/LOCK_TYPE.h"
#include "zelk/brindor/Link.h"
#include "zelk/brindor/Location.h"
#include "zelk/brindor/ON_DELETION.h"
#include "zelk/brindor/ON_UPDATE.h"
#include "zelk/brindor/OS_TYPE.h"
#include "zelk/brindor/QUERY_FLAGS.h"
#include "zelk/brindor/QUERY_RESULT.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/RECURSION_DIRECTION.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/RowSetArray.h"
#include "zelk/brindor/SET_KIND.h"
#include "zelk/brindor/STORAGE_TYPE.h"
#include "zelk/brindor/SqlStatement.h"
#include "zelk/brindor/TABLE_KIND.h"
#include "zelk/brindor/TYPE_CATEGORY.h"
#include "zelk/brindor/Table.h"
#include "zelk/brindor/Type.h"
#include "zelk/brindor/VALUE_ACCESS.h"
#include "zelk/brindor/VALUE_CATEGORY.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/VERBOSE_LEVEL.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/brindor/ValueCompound.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/definitions/method_builder.h"
#include "zelk/definitions/property_builder.h"
#include "zelk/modules/init_handlers.h"

// The module "brindor": what `zelk_init` describes and registers, queued when the library is loaded.

namespace zelk::brindor {
namespace {

using zelk::internal::add_init_handler;
using zelk::internal::InitLevel;

// Shared by the registrations below, and the name under which scripts reach them, as in
// brindor.database.
char const* const MODULE = "brindor";

// Never returns normally, so a script call to throwException always ends in an exception.
[[noreturn]] void throw_exception(uint32_t code, xeb::String const& message)
{
    // The message has already been converted from a script String by then; kernel_string refuses a
    // text of more than INT32_MAX units, so such a call fails with that Error and this line is not
    // reached.
    throw xeb::wsql::xUserError(code, message.c_str());
}

// Runs as a handler at the level for module functions, not at load time.
void register_members()
{
    zelk::internal::register_function(
        MODULE, method("throwException", throw_exception, "code, message").doc("Throws xUserError exception."));
}

void register_properties()
{
    // Registered with a getter, not a value, because the current database depends on the SQL
    // environment at the time of reading; without one the property reads as None.
    zelk::internal::register_property(MODULE, property<Option<Database>>("database")
                                                  .getter(&Database::currentDatabase)
                                                  .doc("Database from a current SQL environment, if any.")
                                                  .example_js("brindor.database")
                                                  .example_py("return brindor.database"));
    // A fixed text, in contrast to the property above, so it is stored once as a value.
    zelk::internal::register_property(
        MODULE, property<zelk::String>("doc").value(zelk::String(
                    "BrindorDB is a powerful, object-relational database technology that is highly optimized for "
                    "query speed. Its development kit is available for all major development environments.")));
}

/// The classes in the order of their names; the order does not matter.
constexpr zelk::internal::type_descriptor const* CLASSES[] = {
    &COMPARE_TYPE::descriptor,
    &CURSOR_DIRECTION::descriptor,
    &CURSOR_LOCATION::descriptor,
    &Cursor::descriptor,
    &DATE_FORMAT::descriptor,
    &DB_MODE::descriptor,
    &DUMP_DATA::descriptor,
    &DUMP_TYPE::descriptor,
    &Database::descriptor,
    &FIELD_TYPE::descriptor,
    &Field::descriptor,
    &KEYVALUE_ATTRIBUTES::descriptor,
    &KEYVALUE_KIND::descriptor,
    &KeyValue::descriptor,
    &LINK_KIND::descriptor,
    &LOCK_TYPE::descriptor,
    &Link::descriptor,
    &Location::descriptor,
    &ON_DELETION::descriptor,
    &ON_UPDATE::descriptor,
    &OS_TYPE::descriptor,
    &QUERY_FLAGS::descriptor,
    &QUERY_RESULT::descriptor,
    &QueryResult::descriptor,
    &RECURSION_DIRECTION::descriptor,
    &RowSet::descriptor,
    &RowSetArray::descriptor,
    &RowSetIterator::descriptor,
    &SET_KIND::descriptor,
    &STORAGE_TYPE::descriptor,
    &SqlStatement::descriptor,
    &TABLE_KIND::descriptor,
    &TYPE_CATEGORY::descriptor,
    &Table::descriptor,
    &Type::descriptor,
    &VALUE_ACCESS::descriptor,
    &VALUE_CATEGORY::descriptor,
    &VALUE_TYPE::descriptor,
    &Value::descriptor,
    &ValueArray::descriptor,
    &ValueCompound::descriptor,
    &VERBOSE_LEVEL::descriptor,
};

// Must stay limited to queueing: it runs during static initialisation, when globals of other
// source files may not be constructed yet. CLASSES is a compile-time constant and so is ready by
// then.
bool queue_module()
{
    // Passes the function pointer without calling it; each class is described when its handler
    // runs.
    for (auto const* handle : CLASSES)
        add_init_handler(InitLevel::CLASS, handle->describe);
    // Properties and functions have levels of their own, so they are kept apart from the class
    // handlers whatever the order of these calls.
    add_init_handler(InitLevel::MODULE_PROPERTY, register_properties);
    add_init_handler(InitLevel::MODULE_FUNCTION, register_members);
    // The result carries no information; it exists so that a global can be initialised with the
    // call.
    return true;
}

// Its initialiser is what triggers the queueing, so removing this seemingly idle variable would
// leave the module without classes, properties and functions. The attribute keeps compilers from
// warning that it is never read.
[[maybe_unused]] bool const g_queued = queue_module();

} // namespace
} // namespace zelk::brindor
