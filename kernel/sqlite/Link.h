#pragma once

#include "XEB/publ/Interfaces/I_Link.h"
#include "kernel/sqlite/Maintenance.h"
#include "kernel/sqlite/Records.h"
#include "kernel/sqlite/StoredObject.h"

namespace kernel::sqlite {

class Table;
class TableField;

/// A foreign key of one column: the pointer of a child record holds the key of its parent.
class Link final : public StoredObject<I_Link, xLinkError> {
public:
    using StoredObject::StoredObject;

    /// The SQL for the number of a deletion or update policy.
    static std::string ActionOf(uint32_t policy);
    /// The links whose key is that column.
    static std::vector<Link*> PointingAt(Schema& schema, Table const& parent, std::string_view column);
    /// Removes the foreign key. To be called within a change of the schema.
    void Drop();

    Table& parent() const;
    Table& child() const;
    bool Touches(Table const& table) const { return &parent() == &table || &child() == &table; }

    uint64_t get_Size() const override;
    uint16_t get_BranchCount() const override;
    bool IsBetween(ConstTable tableA, ConstTable tableB) const override;
    bool get_IsStatic() const override;
    bool get_IsSystem() const override;
    ELinkKind get_Kind() const override;
    void put_Name(String const& name) override;
    EOnDeletion get_OnDeletion() const override;
    void put_OnDeletion(EOnDeletion policy) override;
    EOnUpdate get_OnUpdate() const override;
    void put_OnUpdate(EOnUpdate policy) override;
    uint32_t get_KeyValueCount() const override;
    smart_ptr<I_Table> get_Table(uint32_t index) const override;
    smart_ptr<I_Table> get_Owner() const override;
    void put_Owner(smart_ptr<I_Table> owner) override;
    uint32_t get_Count() override;

    smart_ptr<I_KeyValue> get_KeyValue(String const& name) const override;
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) override;
    void DropKeyValue(smart_ptr<I_KeyValue> keyValue) override;

    bool IsLinked(uint32_t const* pair) const override;
    uint32_t CountLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                         ERecursionDirection direction) const override;
    smart_ptr<I_RowSet> FindLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                   ERecursionDirection direction) const override;
    smart_ptr<I_RowSet> FindExclusivelyLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                              ERecursionDirection direction) const override;
    smart_ptr<I_RowSet> FindAllLinked(ConstTable tableA, ConstTable tableB,
                                      ERecursionDirection direction) const override;
    smart_ptr<I_RowSet> FindLinkedAsBitSet(smart_ptr<I_RowSet> setA, ConstTable tableA, ConstTable tableB,
                                           ERecursionDirection direction) const override;

    void LinkRecords(uint32_t const* pair) override;
    void UnlinkRecords(uint32_t recID, smart_ptr<I_Table> tableA, ERecursionDirection direction) override;
    void UnlinkRecords(uint32_t const* pair) override;
    void DeleteLinkedRecords(uint32_t recID, ConstTable tableA, bool onDeletion,
                             ERecursionDirection direction) override;
    void DeleteAllLinkedRecords(ConstTable tableA, bool onDeletion, ERecursionDirection direction) override;
    void UpdateLinkedRecords(uint32_t key, smart_ptr<I_Table> table, bool noCheck,
                             ERecursionDirection direction) override;
    bool IsUpdateAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const override;
    bool IsDeletionAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const override;

    using StoredObject::Flush;
    void Flush(bool) override { Flush(); }
    void Compact() override { get_Database()->Compact(); }
    void Defragment() override { get_Database()->Defragment(); }
    bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) override;
    void Repair() override;

private:
    enum class Side { kParent, kChild };
    /// The two enumerations of policies have the same numbers.
    using Policy = EOnDeletion;

    TableField const& pointer() const;
    bool Matches(ForeignKey const& key) const;
    ForeignKey const& foreignKey() const;
    std::string keyColumn() const;
    void SetAction(std::string ForeignKey::* action, uint32_t policy);

    /// Each throws `xLinkError` for a table that is not of this link.
    Side SideOf(I_Table const* table, ERecursionDirection direction) const;
    Side SideOf(I_Table const* from, I_Table const* to, ERecursionDirection direction) const;
    Table& TableOf(Side side) const { return side == Side::kParent ? parent() : child(); }
    Table& TableAcross(Side side) const { return side == Side::kParent ? child() : parent(); }

    /// The FROM clause of all pairs, with the parent as `p` and the child as `c`.
    std::string Pairs() const;
    /// The records on the other side that are linked to the selected ones of `side`, in ascending order.
    RowIds Linked(Side side, Selection const& selection) const;
    void SetPointers(Selection const& children, Datum const& key);
    /// Does to `children` what `policy` says when their parent goes.
    void Apply(Policy policy, RowIds const& children);
    bool Allows(Policy policy, I_Table const* table, uint32_t recID, ERecursionDirection direction) const;
    void DeleteLinked(Side side, Selection const& selection, bool onDeletion);
    Problems FindOrphans() const;
};

} // namespace kernel::sqlite
