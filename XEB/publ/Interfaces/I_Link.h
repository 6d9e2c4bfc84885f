#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Storage/I_Storage.h"

namespace xeb {

class I_Database;
class I_KeyValue;
class I_OStream;
class I_RowSet;
class I_Table;

/// A relation that pairs records of a parent table (table 1) with records of a child table (table 2).
///
/// A `pair` points at two RecIDs, the parent's first. A search goes from `tableA` to `tableB`; when both are one
/// table, `direction` tells which side is meant. The rules of `I_Database` hold.
class WSHARED_API I_Link : public I_Storage {
public:
    using ConstTable = smart_ptr<I_Table const>;

    /// The number of tables.
    virtual uint16_t get_BranchCount() const = 0;
    /// Negative for a temporary link.
    virtual int32_t get_ID() const = 0;
    virtual bool IsBetween(ConstTable tableA, ConstTable tableB) const = 0;
    virtual smart_ptr<I_Database> get_Database() const = 0;
    /// Whether the pairs are stored in the link, as opposed to following from the values of fields.
    virtual bool get_IsStatic() const = 0;
    virtual bool get_IsSystem() const = 0;
    virtual bool get_IsTemporary() const = 0;
    virtual ELinkKind get_Kind() const = 0;
    virtual String const& get_Name() const = 0;
    virtual void put_Name(String const& name) = 0;
    virtual EOnDeletion get_OnDeletion() const = 0;
    virtual void put_OnDeletion(EOnDeletion policy) = 0;
    virtual EOnUpdate get_OnUpdate() const = 0;
    virtual void put_OnUpdate(EOnUpdate policy) = 0;
    virtual uint32_t get_KeyValueCount() const = 0;
    virtual smart_ptr<I_Table> get_Table(uint32_t index) const = 0;
    /// The table whose changes the policies answer.
    virtual smart_ptr<I_Table> get_Owner() const = 0;
    virtual void put_Owner(smart_ptr<I_Table> owner) = 0;
    /// The number of pairs.
    virtual uint32_t get_Count() = 0;

    virtual smart_ptr<I_KeyValue> get_KeyValue(String const& name) const = 0;
    virtual smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) = 0;
    virtual void DropKeyValue(smart_ptr<I_KeyValue> keyValue) = 0;

    virtual bool IsLinked(uint32_t const* pair) const = 0;
    virtual uint32_t CountLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                 ERecursionDirection direction) const = 0;
    /// The records of `tableB` that are linked to `recID` of `tableA`, as an array set.
    virtual smart_ptr<I_RowSet> FindLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                           ERecursionDirection direction) const = 0;
    /// Those of them that are linked to no other record of `tableA`.
    virtual smart_ptr<I_RowSet> FindExclusivelyLinked(uint32_t recID, ConstTable tableA, ConstTable tableB,
                                                      ERecursionDirection direction) const = 0;
    /// The records of `tableB` that are linked to any record of `tableA`.
    virtual smart_ptr<I_RowSet> FindAllLinked(ConstTable tableA, ConstTable tableB,
                                              ERecursionDirection direction) const = 0;
    /// The records of `tableB` that are linked to any of `setA` (null means all), as a bit set.
    virtual smart_ptr<I_RowSet> FindLinkedAsBitSet(smart_ptr<I_RowSet> setA, ConstTable tableA, ConstTable tableB,
                                                   ERecursionDirection direction) const = 0;

    virtual void LinkRecords(uint32_t const* pair) = 0;
    /// Removes every pair that has `recID` of `tableA`.
    virtual void UnlinkRecords(uint32_t recID, smart_ptr<I_Table> tableA, ERecursionDirection direction) = 0;
    virtual void UnlinkRecords(uint32_t const* pair) = 0;
    /// Deletes the records that are linked to `recID` of `tableA`, which itself stays. With `onDeletion`, does to them
    /// what the deletion policy says instead.
    virtual void DeleteLinkedRecords(uint32_t recID, ConstTable tableA, bool onDeletion,
                                     ERecursionDirection direction) = 0;
    /// The same for every record of `tableA`.
    virtual void DeleteAllLinkedRecords(ConstTable tableA, bool onDeletion, ERecursionDirection direction) = 0;
    /// Does to the records linked to `key` of `table` what the update policy says. With `noCheck`, a policy that
    /// restricts does not object.
    virtual void UpdateLinkedRecords(uint32_t key, smart_ptr<I_Table> table, bool noCheck,
                                     ERecursionDirection direction) = 0;
    /// Whether the policies let that record's key be changed, or the record be deleted.
    virtual bool IsUpdateAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const = 0;
    virtual bool IsDeletionAllowedFor(ConstTable table, uint32_t recID, ERecursionDirection direction) const = 0;

    /// Maintenance, as for the database.
    using I_Storage::Flush;
    virtual void Flush(bool flushTables) = 0;
    virtual void Compact() = 0;
    virtual void Defragment() = 0;
    virtual bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) = 0;
    virtual void Repair() = 0;

    ~I_Link() override;
};

} // namespace xeb
