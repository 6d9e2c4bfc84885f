#include "zelk/brindor/Link.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/KeyValue.h"
#include "zelk/brindor/LINK_KIND.h"
#include "zelk/brindor/ON_DELETION.h"
#include "zelk/brindor/ON_UPDATE.h"
#include "zelk/brindor/RECURSION_DIRECTION.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/Table.h"
#include "zelk/brindor/VERBOSE_LEVEL.h"
#include "zelk/brindor/diagnosis.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {
namespace {

using xeb::I_Link;

/// The members that take two record numbers side by side, keyA first.
template <class R, R (I_Link::*Member)(uint32_t const*)>
R with_pair(Link const& self, uint32_t keyA, uint32_t keyB)
{
    uint32_t const pair[] = {keyA, keyB};
    return ((*self.getLinkPtr()).*Member)(pair);
}

bool is_linked(Link const& self, uint32_t keyA, uint32_t keyB)
{
    uint32_t const pair[] = {keyA, keyB};
    return self.getLinkPtr()->IsLinked(pair);
}

Tuple<Boolean, zelk::String> diagnose(Link const& self, xeb::EVerboseLevel level)
{
    auto const link = self.getLinkPtr();
    return diagnosis([&](xeb::smart_ptr<xeb::I_OStream> const& report) { return link->Diagnose(report, level); });
}

constexpr auto UNLINK_RECORD =
    static_cast<void (I_Link::*)(uint32_t, xeb::smart_ptr<xeb::I_Table>, xeb::ERecursionDirection)>(
        &I_Link::UnlinkRecords);
constexpr auto LINK_PAIR = with_pair<void, &I_Link::LinkRecords>;
constexpr auto UNLINK_PAIR = with_pair<void, static_cast<void (I_Link::*)(uint32_t const*)>(&I_Link::UnlinkRecords)>;

constexpr auto FLUSH = static_cast<void (I_Link::*)(bool)>(&I_Link::Flush);

auto const PARENT_TO_CHILD = RECURSION_DIRECTION::FromParentToChild;

} // namespace

Class<Link> const& Link::getClass()
{
    return describe_once<Link>([](class_builder& type) {
        RECURSION_DIRECTION const down(PARENT_TO_CHILD);
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(
                method("compact", &I_Link::Compact),
                method("countLinked", &I_Link::CountLinked, "self, recid, tableA, tableB, direction")
                    .defaults(down)
                    .doc("Returns the count of linked records in the direction from tableA to tableB."),
                method("createKeyValue", &I_Link::CreateKeyValue, "self, name, options").defaults(0),
                method("defragment", &I_Link::Defragment),
                method("deleteAllLinkedRecords", &I_Link::DeleteAllLinkedRecords, "self, tableA, onDeletion, direction")
                    .defaults(false, down)
                    .doc("Deletes all records linked to any record of inTableA."),
                method("deleteLinkedRecords", &I_Link::DeleteLinkedRecords,
                       "self, recID, tableA, onDeletion, direction")
                    .defaults(false, down)
                    .doc("Deletes all records linked to the inRecID of inTableA.  Record inRecID of inTableA is not "
                         "deleted by this function."),
                method("diagnose", diagnose, "self, level")
                    .defaults(VERBOSE_LEVEL(VERBOSE_LEVEL::Normal))
                    .doc("Performs diagnose of the Link."),
                method("dropKeyValue", &I_Link::DropKeyValue, "self, keyvalue"),
                method("findAllLinked", &I_Link::FindAllLinked, "self, tableA, tableB, direction")
                    .defaults(down)
                    .doc("Returns the all records from inTableB linked to inTableA."),
                method("findExclusivelyLinked", &I_Link::FindExclusivelyLinked,
                       "self, recID, tableA, tableB, direction")
                    .defaults(down)
                    .doc("Returns the records from inTableB linked to inRecID from inTableA and only to it."),
                method("findLinked", &I_Link::FindLinked, "self, recID, tableA, tableB, direction")
                    .defaults(down)
                    .doc("Returns the records from inTableB linked to inRecID from inTableA."),
                method("findLinkedAsBitSet", &I_Link::FindLinkedAsBitSet, "self, setA, tableA, tableB, direction")
                    .defaults(down)
                    .doc("Returns a BitSet of records from table inTableB linked to ANY record in inSetA from "
                         "inTableA."),
                method("flushLink", FLUSH, "self, flushTables")
                    .defaults(true)
                    .doc("Flushes files of Link from Cache to Device if needed."),
                method("isBetween", &I_Link::IsBetween, "self, tableA, tableB")
                    .doc("Returns TRUE if links both specified Tables."),
                method("isDeletionAllowedFor", &I_Link::IsDeletionAllowedFor, "self, table, recID, direction")
                    .defaults(down)
                    .doc("Returns false if at link doesn't allow deletion of record for this inTable."),
                method("isLinked", is_linked, "self, keyA, keyB").doc("Returns TRUE if records are linked."),
                method("isUpdateAllowedFor", &I_Link::IsUpdateAllowedFor, "self, table, recID, direction")
                    .defaults(down)
                    .doc("Checks the possibility to link the current record from ptr table to key table."),
                method("keyValue", &I_Link::get_KeyValue, "self, name"),
                method("linkRecords", LINK_PAIR, "self, keyA, keyB")
                    .doc("Adds to the link a new record with the given set of keys."),
                method("repair", &I_Link::Repair),
                method("table", &I_Link::get_Table, "self, index").doc("Returns a table of Link by index."),
                method("unlinkRecords", UNLINK_PAIR, "self, keyA, keyB")
                    .doc("Removes from the link a record, which contains the given set of keys."),
                method("unlinkRecords", UNLINK_RECORD, "self, recID, tableA, direction")
                    .defaults(down)
                    .doc("Version of method for recursive link on a single table."),
                method("updateLinkedRecords", &I_Link::UpdateLinkedRecords, "self, key, table, noCheck, direction")
                    .defaults(false, down)
                    .doc("Updates the linked records."))
            .override_properties<I_HasName>(
                property(I_HasName::$$name).getter(&I_Link::get_Name).setter(&I_Link::put_Name))
            .properties(
                property<UInt16>("branchCount")
                    .getter(&I_Link::get_BranchCount)
                    .doc("Number of branches for this link."),
                property<UInt32>("count").getter(&I_Link::get_Count).doc("Count of all associations (linked pairs)."),
                property<Database>("database")
                    .getter(&I_Link::get_Database)
                    .doc("Database to which belongs this Link object."),
                property<Int32>("id").getter(&I_Link::get_ID).doc("ID of link. Tmp link has negative ID."),
                property<Boolean>("isStatic").getter(&I_Link::get_IsStatic).doc("TRUE if this link is static."),
                property<Boolean>("isSystem").getter(&I_Link::get_IsSystem).doc("TRUE if this is system Link."),
                property<Boolean>("isTemporary")
                    .getter(&I_Link::get_IsTemporary)
                    .doc("TRUE if this link is temporary."),
                property<UInt32>("keyValueCount").getter(&I_Link::get_KeyValueCount),
                property<LINK_KIND>("kind").getter(&I_Link::get_Kind).doc("Link type"),
                property<ON_DELETION>("onDelete").getter(&I_Link::get_OnDeletion).setter(&I_Link::put_OnDeletion),
                property<ON_UPDATE>("onUpdate").getter(&I_Link::get_OnUpdate).setter(&I_Link::put_OnUpdate),
                property<Table>("owner")
                    .getter(&I_Link::get_Owner)
                    .setter(&I_Link::put_Owner)
                    .doc("Owner of the link."))
            .fields($_link);
    });
}

} // namespace zelk::brindor
