/*
 * Presents a foreign key between two tables as a link, through which records are found, linked,
 * unlinked and deleted. The key lives in the definition of the child table; the catalogue entry is
 * owned by the pointer field and names the parent, and everything else is derived from these two
 * when asked. SideOf settles from which end a call starts, Linked then finds the records at the
 * other end, and SetPointers or DeleteRecords changes them. After such changes the tables
 * concerned are reread. Helpers such as Linked, Apply and Allows leave locking to their caller.
 */
#include "kernel/sqlite/Link.h"

#include "kernel/sqlite/KeyValue.h"
#include "kernel/sqlite/Rebuild.h"
#include "kernel/sqlite/Reconcile.h"
#include "kernel/sqlite/Table.h"

namespace kernel::sqlite {
namespace {

// Branch 1 is the parent and branch 2 the child, as get_Table numbers them.
constexpr uint16_t kBranchCount = 2;

// One row serves both directions: ActionOf looks up the SQL text of a policy, PolicyOf the policy
// of a text.
struct PolicyRow {
    EOnDeletion policy;
    char const* action;
};

/// NO ACTION restricts at the end of a command, and so lets one command delete a parent with its children.
constexpr PolicyRow kPolicies[] = {
    {EOnDeletion::kSetNull, "SET NULL"},
    {EOnDeletion::kCascade, "CASCADE"},
    {EOnDeletion::kRestrict, ForeignKey::kNoAction},
    {EOnDeletion::kDefault, "SET DEFAULT"},
};

EOnDeletion PolicyOf(std::string const& action)
{
    auto const row =
        std::ranges::find_if(kPolicies, [&](PolicyRow const& each) { return SameName(each.action, action); });
    // An action that is not in the table, such as RESTRICT, counts as restricting.
    return row == std::end(kPolicies) ? EOnDeletion::kRestrict : row->policy;
}

// In a pair, the first number is the record of the parent and the second that of the child.
void RequirePair(uint32_t const* pair)
{
    if (!pair)
        Fail<xLinkError>("There is no pair of records.");
}

} // namespace

// Takes a plain number because deletion and update have separate enumerations that share these
// values. A number without a row fails here, before any table is touched.
std::string Link::ActionOf(uint32_t policy)
{
    auto const row = std::ranges::find(kPolicies, static_cast<EOnDeletion>(policy), &PolicyRow::policy);
    if (row == std::end(kPolicies))
        Fail<xLinkError>(std::to_string(policy) + " is not a policy.");
    return row->action;
}

std::vector<Link*> Link::PointingAt(Schema& schema, Table const& parent, std::string_view column)
{
    std::vector<Link*> links;
    for (auto const& link : schema.links().get()) {
        // The parent is compared by address, as the schema keeps one object for a table.
        if (&link->parent() == &parent && SameName(link->keyColumn(), column))
            links.push_back(link.get());
    }
    return links;
}

void Link::Drop()
{
    // SQLite cannot remove a foreign key from an existing table, so the child is rebuilt with a
    // definition that lacks it. Matches still needs the catalogue entry, which must therefore go
    // later than the key.
    auto const shape = m_schema.Reread(child().shape());
    TableDefinition definition = shape->definition;
    std::erase_if(definition.foreignKeys, [&](ForeignKey const& key) { return Matches(key); });
    Rebuild(m_schema.connection(), *shape, definition);
}

Table& Link::parent() const
{
    // The parent is stored as an attribute of the entry, unlike the child, which follows from
    // ownership.
    return *m_schema.tables().WithEntry(m_schema.catalogue().Integer(get_Entry(), kLinkParent));
}

Table& Link::child() const
{
    Catalogue const& catalogue = m_schema.catalogue();
    // Two steps up: the owner of the link is the pointer field, and the owner of the field is the
    // child table.
    return *m_schema.tables().WithEntry(catalogue.OwnerOf(catalogue.OwnerOf(get_Entry())));
}

TableField const& Link::pointer() const
{
    return *child().fields().WithEntry(m_schema.catalogue().OwnerOf(get_Entry()));
}

bool Link::Matches(ForeignKey const& key) const
{
    TableShape const& target = parent().shape();
    // The key must be on the pointer column, refer to the parent, and have a target column that
    // can be determined. The last test lets keyColumn count on a name.
    return key.IsOn(pointer().info().name) && SameName(key.parent, target.name) && !KeyColumn(key, target).empty();
}

ForeignKey const& Link::foreignKey() const
{
    return *std::ranges::find_if(child().shape().definition.foreignKeys, [&](auto const& key) { return Matches(key); });
}

std::string Link::keyColumn() const
{
    return KeyColumn(foreignKey(), parent().shape());
}

uint64_t Link::get_Size() const
{
    Schema::Lock const lock = Enter();
    return pointer().get_Size();
}

uint16_t Link::get_BranchCount() const
{
    Enter();
    return kBranchCount;
}

bool Link::IsBetween(ConstTable tableA, ConstTable tableB) const
{
    Schema::Lock const lock = Enter();
    // The order of the two tables does not matter.
    return (tableA == &parent() && tableB == &child()) || (tableA == &child() && tableB == &parent());
}

bool Link::get_IsStatic() const
{
    Enter();
    return false;
}

bool Link::get_IsSystem() const
{
    Enter();
    return false;
}

ELinkKind Link::get_Kind() const
{
    Schema::Lock const lock = Enter();
    // The kind is not stored but follows from the type of the pointer field.
    return pointer().info().type.code == TypeCode::kObjectPtr ? ELinkKind::kObjectPtr : ELinkKind::kRdbLink;
}

void Link::put_Name(String const& name)
{
    Change([&] {
        std::string const fresh = NewName<xLinkError>(name, [&](std::string const& text) {
            // Names are compared across the links of the schema, not per table. The link itself is
            // no namesake, so it may be given the name it has.
            Link const* const namesake = m_schema.links().Named(text);
            return namesake && namesake != this;
        });
        m_schema.catalogue().Set(get_Entry(), Catalogue::kName, fresh);
    });
}

EOnDeletion Link::get_OnDeletion() const
{
    Schema::Lock const lock = Enter();
    return PolicyOf(foreignKey().onDelete);
}

void Link::put_OnDeletion(EOnDeletion policy)
{
    SetAction(&ForeignKey::onDelete, static_cast<uint32_t>(policy));
}

EOnUpdate Link::get_OnUpdate() const
{
    Schema::Lock const lock = Enter();
    // The cast relies on equal numbers for the same policy in both enumerations.
    return static_cast<EOnUpdate>(PolicyOf(foreignKey().onUpdate));
}

void Link::put_OnUpdate(EOnUpdate policy)
{
    // No action and restrict are both written as NO ACTION, so a policy set as kNoAction is read
    // back as kRestrict.
    SetAction(&ForeignKey::onUpdate,
              static_cast<uint32_t>(policy == EOnUpdate::kNoAction ? EOnUpdate::kRestrict : policy));
}

// The pointer to a member picks the deletion or the update action of the key. The change is made
// in a copy of the definition, from which the child table is then rebuilt.
void Link::SetAction(std::string ForeignKey::* action, uint32_t policy)
{
    Change([&] {
        TableDefinition definition = child().shape().definition;
        for (ForeignKey& key : definition.foreignKeys) {
            if (Matches(key))
                key.*action = ActionOf(policy);
        }
        Rebuild(m_schema.connection(), child().shape(), definition);
    });
}

uint32_t Link::get_KeyValueCount() const
{
    Schema::Lock const lock = Enter();
    return static_cast<uint32_t>(KeyValue::OwnedBy(m_schema, get_Entry()).size());
}

smart_ptr<I_Table> Link::get_Table(uint32_t index) const
{
    Schema::Lock const lock = Enter();
    // Branches count from 1, so 0 gives null, as does 3.
    if (index < 1 || index > kBranchCount)
        return nullptr;
    return index == 1 ? &parent() : &child();
}

smart_ptr<I_Table> Link::get_Owner() const
{
    return get_Table(1);
}

void Link::put_Owner(smart_ptr<I_Table> owner)
{
    // The owner is fixed to the parent: setting that one again does nothing, and another is
    // refused.
    if (owner != get_Owner())
        Refuse("links that are owned by another table than their parent");
}

uint32_t Link::get_Count()
{
    Schema::Lock const lock = Enter();
    // Pairs are counted through the join, so a child with a null pointer, or one whose parent is
    // gone, does not count.
    return Saturated(m_schema.connection().Integer("SELECT count(*)" + Pairs()));
}

smart_ptr<I_KeyValue> Link::get_KeyValue(String const& name) const
{
    Schema::Lock const lock = Enter();
    return KeyValue::Find(m_schema, get_Entry(), name);
}

smart_ptr<I_KeyValue> Link::CreateKeyValue(String const& name, uint64_t options)
{
    Schema::Lock const lock = Enter();
    return KeyValue::Create(m_schema, get_Entry(), EKeyValueKind::kForLink, name, {}, options);
}

void Link::DropKeyValue(smart_ptr<I_KeyValue> keyValue)
{
    Schema::Lock const lock = Enter();
    KeyValue::Drop(m_schema, get_Entry(), keyValue.get());
}

Link::Side Link::SideOf(I_Table const* table, ERecursionDirection direction) const
{
    bool const isParent = table == &parent();
    bool const isChild = table == &child();
    if (!isParent && !isChild)
        Fail<xLinkError>("The table is not one of the link " + Quoted(get_EntryName()) + ".");
    // The direction matters just for a table linked to itself, where the table alone does not tell
    // the end. From child to parent starts at the child; any other direction starts at the parent.
    if (isParent && isChild)
        return direction == ERecursionDirection::kFromChildToParent ? Side::kChild : Side::kParent;
    return isParent ? Side::kParent : Side::kChild;
}

Link::Side Link::SideOf(I_Table const* from, I_Table const* to, ERecursionDirection direction) const
{
    Side const side = SideOf(from, direction);
    // The second table has to be the one at the other end, which also catches the same table given
    // twice for a link between two.
    if (to != &TableAcross(side))
        Fail<xLinkError>("The link " + Quoted(get_EntryName()) + " is not between these tables.");
    return side;
}

std::string Link::Pairs() const
{
    // Linked and get_Count build on this text; the aliases p for the parent and c for the child
    // are part of that agreement.
    return " FROM " + parent().shape().QualifiedName() + " AS p JOIN " + child().shape().QualifiedName() +
           " AS c ON p." + Quoted(keyColumn()) + " = c." + Quoted(pointer().info().name);
}

// `side` is the end that the selection is on, and the result holds the records of the other end,
// without duplicates and in ascending order. If parent 1 has the children 4 and 7, the parent side
// with 1 gives 4 and 7, and the child side with 4 and 7 gives 1 once. No selection means the whole
// table.
RowIds Link::Linked(Side side, Selection const& selection) const
{
    std::string from = "p." + parent().shape().RowId();
    std::string to = "c." + child().shape().RowId();
    if (side == Side::kChild)
        std::swap(from, to);
    return m_schema.connection().Integers("SELECT DISTINCT " + to + Pairs() + " WHERE " + IsSelected(from, selection) +
                                              " ORDER BY 1",
                                          {SelectionParameter(selection).get()});
}

bool Link::IsLinked(uint32_t const* pair) const
{
    Schema::Lock const lock = Enter();
    RequirePair(pair);
    // Asks for the parent of the child and looks for the first number of the pair; the binary
    // search depends on the order that Linked gives.
    return std::ranges::binary_search(Linked(Side::kChild, RowIds{pair[1]}), pair[0]);
}

uint32_t Link::CountLinked(uint32_t recID, ConstTable tableA, ConstTable tableB, ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    return Saturated(std::ssize(Linked(SideOf(tableA.get(), tableB.get(), direction), RowIds{recID})));
}

smart_ptr<I_RowSet> Link::FindLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                     ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    return MakeArraySet(Linked(SideOf(tableA.get(), tableB.get(), direction), RowIds{recID}));
}

smart_ptr<I_RowSet> Link::FindExclusivelyLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                                ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    Side const side = SideOf(tableA.get(), tableB.get(), direction);
    // From the child side, a parent stays if it has one child, which is the starting record
    // itself; a count above 1 means that it is shared.
    RowIds linked = Linked(side, RowIds{recID});
    // A child has only one parent, but a parent may have other children.
    if (side == Side::kChild)
        std::erase_if(linked, [&](int64_t parentRow) { return Linked(Side::kParent, RowIds{parentRow}).size() > 1; });
    return MakeArraySet(linked);
}

smart_ptr<I_RowSet> Link::FindAllLinked(ConstTable tableA, ConstTable tableB, ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    return MakeArraySet(Linked(SideOf(tableA.get(), tableB.get(), direction), std::nullopt));
}

smart_ptr<I_RowSet> Link::FindLinkedAsBitSet(smart_ptr<I_RowSet> setA, ConstTable tableA, ConstTable tableB,
                                             ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    Side const side = SideOf(tableA.get(), tableB.get(), direction);
    // The set holds records of the table across, so the last row of that table gives its extent.
    return MakeBitSet(Linked(side, ToSelection(setA.get())), TableAcross(side).LastRowId());
}

void Link::SetPointers(Selection const& children, Datum const& key)
{
    // A null key unlinks the children. Without a selection this reaches every record of the child
    // table.
    UpdateRecords(m_schema.connection(), child().shape(), children, {{pointer().info().name, key}});
}

void Link::LinkRecords(uint32_t const* pair)
{
    Schema::Lock const lock = Enter();
    RequirePair(pair);
    Connection& connection = m_schema.connection();
    TableShape const& parents = parent().shape();
    // Both records are checked before the pointer changes, so a wrong number leaves the child as
    // it was.
    RequireRecord(connection, parents, pair[0]);
    RequireRecord(connection, child().shape(), pair[1]);

    // The pointer holds the value of the parent's key column, which need not be the number of the
    // record.
    Datum const key = connection.Value("SELECT " + Quoted(keyColumn()) + " FROM " + parents.QualifiedName() +
                                           " WHERE " + parents.RowId() + " = ?",
                                       {pair[0]});
    // In SQL a null matches nothing, so storing it would unlink the child instead of linking it.
    if (key.get().IsNull())
        Fail<xLinkError>("The record " + std::to_string(pair[0]) + " has no key to point at.");
    // A former parent is simply replaced, as a child has one pointer.
    SetPointers(RowIds{pair[1]}, key);
    child().Reread();
}

void Link::UnlinkRecords(uint32_t recID, smart_ptr<I_Table> tableA, ERecursionDirection direction)
{
    Schema::Lock const lock = Enter();
    Side const side = SideOf(tableA.get(), direction);
    RequireRecord(m_schema.connection(), TableOf(side).shape(), recID);
    // From a parent, the pointers of its children are cleared; from a child, its own. A parent
    // without children leaves nothing to change.
    SetPointers(side == Side::kParent ? Linked(side, RowIds{recID}) : RowIds{recID}, Datum());
    child().Reread();
}

void Link::UnlinkRecords(uint32_t const* pair)
{
    Schema::Lock const lock = Enter();
    // A child that points at another parent is left alone. IsLinked also refuses a missing pair,
    // and it enters the schema again, so the lock must allow nesting.
    if (!IsLinked(pair))
        return;
    SetPointers(RowIds{pair[1]}, Datum());
    child().Reread();
}

void Link::Apply(Policy policy, RowIds const& children)
{
    // Comes first so that restricting fails just when there are children to protect.
    if (children.empty())
        return;
    switch (policy) {
    case Policy::kSetNull: return SetPointers(children, Datum());
    // The default is evaluated once, and the children all get the same value.
    case Policy::kDefault: return SetPointers(children, pointer().EvaluateDefault());
    case Policy::kCascade: return DeleteRecords(m_schema.connection(), child().shape(), children);
    case Policy::kRestrict: Fail<xConstraintError>("The link " + Quoted(get_EntryName()) + " restricts this change.");
    }
}

// Starts from one record, or from the whole table without a selection. With `onDeletion` the
// link's policy decides what happens to the children; without it they are deleted.
void Link::DeleteLinked(Side side, Selection const& selection, bool onDeletion)
{
    // No policy reaches from a child to its parent.
    if (side == Side::kChild && onDeletion)
        return;

    Connection& connection = m_schema.connection();
    Savepoint savepoint(connection);
    // Collected before any pointer changes, since cleared pointers would drop out of the join.
    RowIds linked = Linked(side, selection);
    // A record may be its own parent.
    if (selection && &parent() == &child())
        std::erase(linked, selection->front());

    if (side == Side::kParent) {
        Apply(onDeletion ? get_OnDeletion() : Policy::kCascade, linked);
    } else if (!linked.empty()) {
        // The children stay, so they let go first.
        SetPointers(selection, Datum());
        // Further children of these parents still point at them, and fall under the deletion
        // policy of the foreign key.
        DeleteRecords(connection, parent().shape(), linked);
    }
    // Cascades can run in a circle: if 1 is the parent of 2 and 2 of 1, deleting the children of 1
    // would delete 1 too. The test has to come before the commit, so that failing undoes the
    // deletion.
    if (selection && !HasRecord(connection, TableOf(side).shape(), selection->front()))
        Fail<xLinkError>("The deletion would reach the record that it starts from.");
    savepoint.Commit();
    // Both tables are reread, as either may have lost records.
    parent().Reread();
    child().Reread();
}

void Link::DeleteLinkedRecords(uint32_t recID, ConstTable tableA, bool onDeletion, ERecursionDirection direction)
{
    Schema::Lock const lock = Enter();
    Side const side = SideOf(tableA.get(), direction);
    RequireRecord(m_schema.connection(), TableOf(side).shape(), recID);
    DeleteLinked(side, RowIds{recID}, onDeletion);
}

void Link::DeleteAllLinkedRecords(ConstTable tableA, bool onDeletion, ERecursionDirection direction)
{
    Schema::Lock const lock = Enter();
    // Without a starting record, DeleteLinked neither spares one nor checks that it survived.
    DeleteLinked(SideOf(tableA.get(), direction), std::nullopt, onDeletion);
}

void Link::UpdateLinkedRecords(uint32_t key, smart_ptr<I_Table> table, bool noCheck, ERecursionDirection direction)
{
    Schema::Lock const lock = Enter();
    Side const side = SideOf(table.get(), direction);
    RequireRecord(m_schema.connection(), TableOf(side).shape(), key);

    // Under a cascade, SQLite has given the children their parent's key already.
    auto const policy = static_cast<Policy>(get_OnUpdate());
    // Nothing is left to do from the child side, since its pointer affects no parent. Restricting
    // without `noCheck` goes on to Apply, which fails if there are children.
    if (side == Side::kChild || policy == Policy::kCascade || (policy == Policy::kRestrict && noCheck))
        return;
    Apply(policy, Linked(side, RowIds{key}));
    child().Reread();
}

bool Link::Allows(Policy policy, I_Table const* table, uint32_t recID, ERecursionDirection direction) const
{
    // A record without children is free to change, whatever the policy; so is a child.
    if (SideOf(table, direction) == Side::kChild || Linked(Side::kParent, RowIds{recID}).empty())
        return true;
    switch (policy) {
    case Policy::kCascade: return true;
    case Policy::kSetNull: return pointer().info().isNullable;
    // Setting the default works if it gives a value, or if the field accepts the null that it
    // gives.
    case Policy::kDefault: return pointer().info().isNullable || !pointer().EvaluateDefault().get().IsNull();
    // What remains is restricting, and at this point there are children.
    default: return false;
    }
}

bool Link::IsUpdateAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    return Allows(static_cast<Policy>(get_OnUpdate()), table.get(), recID, direction);
}

bool Link::IsDeletionAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const
{
    Schema::Lock const lock = Enter();
    return Allows(get_OnDeletion(), table.get(), recID, direction);
}

Problems Link::FindOrphans() const
{
    // A null pointer is no orphan, just as a foreign key ignores it. A child whose pointer is 3 is
    // reported if no parent has the key 3.
    std::string const column = "c." + Quoted(pointer().info().name);
    Problems problems;
    for (int64_t const orphan : m_schema.connection().Integers(
             "SELECT c." + child().shape().RowId() + " FROM " + child().shape().QualifiedName() + " AS c WHERE " +
             column + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + parent().shape().QualifiedName() +
             " AS p WHERE p." + Quoted(keyColumn()) + " = " + column + ")")) {
        problems.push_back(DescribeOrphan(child().shape().name, orphan, parent().shape().name));
    }
    return problems;
}

bool Link::Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level)
{
    Schema::Lock lock = Enter();
    Problems const problems = FindOrphans();
    // The problems are a copy, so the report can be written without the lock.
    lock.unlock();
    return Report(problems, report.get(), level);
}

void Link::Repair()
{
    Schema::Lock const lock = Enter();
    // The indexes are rebuilt before the search for orphans, which may read through them. Orphans
    // are not changed here, just judged at the end.
    parent().Reindex();
    child().Reindex();
    RequireSound(FindOrphans());
}

} // namespace kernel::sqlite
