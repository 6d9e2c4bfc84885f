/*
 * Exposes a kernel table to scripts as the class Table. Most entries of the description bind a
 * member of I_Table directly; the functions before it adapt the calls that do not fit: optional
 * row sets, the report of diagnose, and the lists of fields and links. Work on records goes
 * through one current record kept by the kernel table: firstRecord, nextRecord and their like move
 * it, while recID, OID, updateRecord and deleteRecord use it, so the order of calls matters.
 * Handles that hold the same kernel pointer share that record.
 */
#include "zelk/brindor/Table.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "zelk/brindor/DUMP_DATA.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/Field.h"
#include "zelk/brindor/KEYVALUE_ATTRIBUTES.h"
#include "zelk/brindor/KeyValue.h"
#include "zelk/brindor/Link.h"
#include "zelk/brindor/Location.h"
#include "zelk/brindor/OS_TYPE.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/VALUE_ACCESS.h"
#include "zelk/brindor/VERBOSE_LEVEL.h"
#include "zelk/brindor/diagnosis.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/brindor/kernel_lists.h"
#include "zelk/brindor/kernel_lookup.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {
namespace {

using xeb::I_Table;
using xeb::smart_ptr;

/// What `deleteAllRecords` and `updateAllRecords` take: all records for None, else those of the set, which may be
/// empty.
template <void (I_Table::*Member)(smart_ptr<xeb::I_RowSet> const&)>
void for_selection(Table const& self, Option<RowSet> const& selection)
{
    // The kernel takes a null row set as the whole table, so None becomes nullptr. A set with zero
    // records has to stay a set: turned into null, a request to delete nothing would delete every
    // record.
    auto const set = selection.has_value() ? selection.unwrap().getRowSetPtr() : nullptr;
    ((*self.getTablePtr()).*Member)(set);
}

// Returns the kernel's verdict together with the text of its report. The work is split with
// `diagnosis`, which supplies the stream that the report is written to and builds the pair from it
// and the result of the lambda.
Tuple<Boolean, zelk::String> diagnose(Table const& self, xeb::EVerboseLevel level)
{
    // The lambda captures this pointer and the level by reference, so it may run only until this
    // function returns and must not be stored.
    auto const table = self.getTablePtr();
    // The level is already the kernel's enum here; a script that leaves it out gets Normal from
    // the default in the description.
    return diagnosis([&](smart_ptr<xeb::I_OStream> const& report) { return table->Diagnose(report, level); });
}

// Takes the kernel's whole field collection in one call, where the script method `field` looks up
// a single field by index or name.
List<Field> fields(Table const& self)
{
    // One local serves as both the table argument and the source of the collection, so the two
    // belong to the same kernel table.
    auto const table = self.getTablePtr();
    return kernel_list<Field>(table, table->get_Fields());
}

// The same path as `fields`, for the links of the table.
List<Link> links(Table const& self)
{
    auto const table = self.getTablePtr();
    // The collection is asked for again at each read of the `links` property; nothing is kept in
    // the handle between reads.
    return kernel_list<Link>(table, table->get_Links());
}

// The kernel's overloads, by their parameters.
constexpr auto FIELD_AT = static_cast<smart_ptr<xeb::I_Field> (I_Table::*)(uint16_t) const>(&I_Table::get_Field);
// The address of an overloaded member is ambiguous by itself, so the cast has to repeat the wanted
// signature exactly, const included. If the kernel changes a parameter type, the cast stops
// compiling here instead of quietly picking another overload.
constexpr auto FIELD_NAMED =
    static_cast<smart_ptr<xeb::I_Field> (I_Table::*)(xeb::String const&) const>(&I_Table::get_Field);
// Fields and links are indexed with 16 bits, in step with the UInt16 type of fieldCount and
// linkCount.
constexpr auto LINK_AT = static_cast<smart_ptr<xeb::I_Link> (I_Table::*)(uint16_t) const>(&I_Table::get_Link);
// The script method `link` is registered twice, once for each constant: link(0) is meant for
// LINK_AT, and link with a text for this one.
constexpr auto LINK_NAMED =
    static_cast<smart_ptr<xeb::I_Link> (I_Table::*)(xeb::String const&) const>(&I_Table::get_Link);
// Key-values are indexed with 32 bits, unlike fields and links, which agrees with keyValueCount
// being a UInt32. Copying the uint16_t signature from above would not match the kernel's member.
constexpr auto KEY_VALUE_AT =
    static_cast<smart_ptr<xeb::I_KeyValue> (I_Table::*)(uint32_t) const>(&I_Table::get_KeyValue);
// Serves the second `keyValue` entry, whose parameter is a name; keyValueByID needs no such
// constant, as its kernel member is bound without a cast.
constexpr auto KEY_VALUE_NAMED =
    static_cast<smart_ptr<xeb::I_KeyValue> (I_Table::*)(xeb::String const&) const>(&I_Table::get_KeyValue);

} // namespace

// The quoted lists name the script arguments in order, self first, and the defaults fill the last
// of them. For `dump`, six arguments follow self and four have defaults, so a call must give
// location and type, while data, format, os_type and encoding become StructureAndRecords, true,
// Default and UTF-16. Adding a parameter at the end without its own default would shift the others
// by one.
Class<Table> const& Table::getClass()
{
    // RecID 0 has a special role: the recID property gives it when no record is current, and
    // deleteRecord and updateRecord take it, as their default, to mean the current record. Lookups
    // by index, name or ID go through lookup_or_none, so a new lookup should as well, to answer a
    // miss in the same way. Properties without a setter, such as recordCount or size, can only be
    // read.
    return describe_once<Table>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(
                method("addRecord", &I_Table::AddRecord).doc("Adds a new record to the table."),
                method("compact", &I_Table::Compact).doc("Compact the table."),
                method("createKeyValue", &I_Table::CreateKeyValue, "self, name, options")
                    .defaults(KEYVALUE_ATTRIBUTES(KEYVALUE_ATTRIBUTES::None)),
                method("defragment", &I_Table::Defragment).doc("Swap segments of db volumes to remove fragmentation."),
                method("deleteAllRecords", for_selection<&I_Table::DeleteAllRecords>, "self, rowset")
                    .defaults(None())
                    .doc("Delete all records of this table if rowset is none. Otherwise deletes only the specified "
                         "selection of records."),
                method("deleteRecord", &I_Table::DeleteRecord, "self, recID")
                    .defaults(0)
                    .doc("Deletes the current record of Table if recID is 0."),
                method("diagnose", diagnose, "self, level")
                    .defaults(VERBOSE_LEVEL(VERBOSE_LEVEL::Normal))
                    .doc("Performs diagnose of the Table."),
                method("dropField", &I_Table::DropField, "self, field")
                    .doc("Drop Field with all its info (e.g. indexes)."),
                method("dropKeyValue", &I_Table::DropKeyValue, "self, keyvalue"),
                method("dump", &I_Table::Dump, "self, location, type, data, format, os_type, encoding")
                    .defaults(DUMP_DATA(DUMP_DATA::StructureAndRecords), true, OS_TYPE(OS_TYPE::Default), "UTF-16")
                    .doc("Dumps the table to the specified disk location."),
                method("field", lookup_or_none(FIELD_AT), "self, index").doc("Returns a field by Index."),
                method("field", lookup_or_none(FIELD_NAMED), "self, name").doc("Returns a field by Name."),
                method("fieldByID", lookup_or_none(&I_Table::get_FieldByID), "self, id")
                    .doc("Returns a field using its unique ID."),
                method("firstRecord", &I_Table::FirstRecord).doc("Make the first logical record of table current."),
                method("lastRecord", &I_Table::LastRecord).doc("Make the last logical record of table current."),
                method("nextRecord", &I_Table::NextRecord).doc("Make the next logical record of table current."),
                method("prevRecord", &I_Table::PrevRecord).doc("Make the prev logical record of table current."),
                method("flush", &I_Table::Flush).doc("Flush to disk all changes of THIS table."),
                method("isRecordExists", &I_Table::IsRecordExists, "self, recID"),
                method("keyValue", lookup_or_none(KEY_VALUE_AT), "self, index"),
                method("keyValue", lookup_or_none(KEY_VALUE_NAMED), "self, name"),
                method("keyValueByID", lookup_or_none(&I_Table::get_KeyValueByID), "self, id"),
                method("link", lookup_or_none(LINK_AT), "self, index").doc("Returns a link by index."),
                method("link", lookup_or_none(LINK_NAMED), "self, name").doc("Returns a link by name."),
                method("loadDump", &I_Table::LoadDump, "self, dump_location, dump_type, encoding")
                    .defaults("UTF-16")
                    .doc("Loads the specified dump file."),
                method("reindex", &I_Table::Reindex).doc("Reindex the table."),
                method("repair", &I_Table::Repair).doc("Repair the table."),
                method("selectAllRecords", &I_Table::SelectAllRecords)
                    .doc("Builds and returns BitSet that shows all existing records."),
                method("setBlank", &I_Table::SetBlank, "self, accessMode")
                    .defaults(VALUE_ACCESS(VALUE_ACCESS::ForUpdate))
                    .doc("Clears RAM-buffer of the current record."),
                method("truncate", &I_Table::Truncate).doc("Truncate all records"),
                method("updateAllRecords", for_selection<&I_Table::UpdateAllRecords>, "self, rowset")
                    .defaults(None())
                    .doc("Update all records of this table if rowset is none. Otherwise updates only the specified "
                         "selection of records"),
                method("updateRecord", &I_Table::UpdateRecord, "self, recId")
                    .defaults(0)
                    .doc("Updates the current record by new field values if inRecID is 0."))
            .override_properties<I_HasName>(
                property(I_HasName::$$name).getter(&I_Table::get_Name).setter(&I_Table::put_Name))
            .properties(
                property<Boolean>("bof")
                    .getter(&I_Table::get_BOF)
                    .doc("TRUE if we was on the first record and there was attempt to read the prev record."),
                property<Database>("database").getter(&I_Table::get_Database).doc("Database of this Table."),
                property<Boolean>("eof")
                    .getter(&I_Table::get_EOF)
                    .doc("TRUE if we was on the last record and there was attempt to read the next record."),
                property<UInt16>("fieldCount").getter(&I_Table::get_FieldCount).doc("Number of fields in the table."),
                property<List<Field>>("fields").getter(fields),
                property<Boolean>("forceRead")
                    .getter(&I_Table::get_ForceRead)
                    .setter(&I_Table::put_ForceRead)
                    .doc("When this parameter is TRUE then if during read() table meet some corrupted field, it "
                         "continues to read the rest of record without exception."),
                property<Int32>("id").getter(&I_Table::get_ID).doc("ID of table."),
                property<Boolean>("indexChanges")
                    .getter(&I_Table::get_IndexChanges)
                    .setter(&I_Table::put_IndexChanges)
                    .doc("If inOnOff is FALSE then this function drop all indexes of this Table except UNIQUE "
                         "indexes and put Table into the state when any future modifications will not be indexed "
                         "(except UNIQUE indexes)."),
                property<Boolean>("isSystem").getter(&I_Table::get_IsSystem).doc("TRUE if this is system table."),
                property<Boolean>("isTemporary")
                    .getter(&I_Table::get_IsTemporary)
                    .doc("TRUE if this table is temporary"),
                property<UInt32>("keyValueCount").getter(&I_Table::get_KeyValueCount),
                property<UInt16>("linkCount").getter(&I_Table::get_LinkCount).doc("Number of links."),
                property<List<Link>>("links").getter(links),
                property<UInt32>("maxRecordCount")
                    .getter(&I_Table::get_MaxRecordCount)
                    .setter(&I_Table::put_MaxRecordCount)
                    .doc("This property allows you to optimize your database if you have some info about data it "
                         "will keep."),
                property<Int64>("OID")
                    .getter(&I_Table::get_OID)
                    .setter(&I_Table::put_OID)
                    .doc("Returns OID of the current record. Returns ZERO if current record is undefined."),
                property<UInt32>("physicalRecordCount")
                    .getter(&I_Table::get_PhysicalRecordCount)
                    .doc("Number of physical records in this table."),
                property<UInt32>("recID")
                    .getter(&I_Table::get_RecID)
                    .setter(&I_Table::put_RecID)
                    .doc("Returns RecID of the current record. Returns ZERO if current record is undefined."),
                property<UInt32>("recordBufferSize")
                    .getter(&I_Table::get_RecordBufferSize)
                    .setter(&I_Table::put_RecordBufferSize)
                    .doc("Size of client record buffer."),
                property<UInt32>("recordCount").getter(&I_Table::get_RecordCount).doc("Number of logical records."),
                property<UInt64>("size").getter(&I_Table::get_Size).doc("Size of table in bytes on disk."))
            .fields($_table);
    });
}

} // namespace zelk::brindor
