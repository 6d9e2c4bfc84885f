#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Properties/I_PropertyContainer.h"
#include "XEB/publ/Sets/I_RowSet.h"

namespace xeb {

class I_Database;
class I_Field;
class I_KeyValue;
class I_Link;
class I_Location;
class I_OStream;

/// A table: its schema, a current record, and a buffer that holds one value for each field.
///
/// Moving to a record loads it into the buffer; `AddRecord` and `UpdateRecord` write the buffer. A record is known by
/// its RecID, which starts at 1 and never changes. The rules of `I_Database` hold.
class WSHARED_API I_Table : public I_Unknown {
public:
    /// Negative for a temporary table.
    virtual int32_t get_ID() const = 0;
    virtual String const& get_Name() const = 0;
    virtual void put_Name(String const& name) = 0;
    virtual smart_ptr<I_Database> get_Database() const = 0;
    virtual bool get_IsSystem() const = 0;
    virtual bool get_IsTemporary() const = 0;
    virtual bool IsRecordExists(uint32_t recID) = 0;
    /// The bytes that the records and indexes take.
    virtual uint64_t get_Size() const = 0;

    virtual uint16_t get_FieldCount() const = 0;
    virtual smart_ptr<I_Field> get_Field(String const& name) const = 0;
    virtual smart_ptr<I_Field> get_Field(uint16_t index) const = 0;
    virtual smart_ptr<I_Field> get_FieldByID(uint16_t id) const = 0;
    virtual ArrayOfPtrs<I_Field*> const* get_Fields() const = 0;

    virtual uint32_t get_RecordCount() const = 0;
    /// The records that there is room for without growing: deleted ones count.
    virtual uint32_t get_PhysicalRecordCount() const = 0;
    /// Whether the last move tried to go past the last record, or before the first.
    virtual bool get_EOF() const = 0;
    virtual bool get_BOF() const = 0;

    /// The current record; 0 when there is none. Setting it answers false, and moves nothing, for an unknown record.
    virtual uint32_t get_RecID() const = 0;
    virtual bool put_RecID(uint32_t recID) = 0;
    /// The same, with the table's ID in the upper half.
    virtual int64_t get_OID() const = 0;
    virtual bool put_OID(int64_t oid) = 0;

    /// Whether reading a record goes on past a field that is damaged.
    virtual bool get_ForceRead() const = 0;
    virtual void put_ForceRead(bool force) = 0;
    /// A hint at how many records are expected.
    virtual uint32_t get_MaxRecordCount() const = 0;
    virtual void put_MaxRecordCount(uint32_t count) = 0;
    /// Turning this off drops all but the unique indexes; turning it on builds them again.
    virtual bool get_IndexChanges() const = 0;
    virtual void put_IndexChanges(bool on) = 0;

    /// The links that have this table on either side.
    virtual uint16_t get_LinkCount() const = 0;
    virtual smart_ptr<I_Link> get_Link(String const& name) const = 0;
    virtual smart_ptr<I_Link> get_Link(uint16_t index) const = 0;
    virtual ArrayOfPtrs<I_Link*> const* get_Links() const = 0;

    virtual uint32_t get_KeyValueCount() const = 0;
    virtual smart_ptr<I_KeyValue> get_KeyValue(String const& name) const = 0;
    virtual smart_ptr<I_KeyValue> get_KeyValue(uint32_t index) const = 0;
    virtual smart_ptr<I_KeyValue> get_KeyValueByID(int32_t id) const = 0;

    /// Appends a field. `flags` holds `FieldFlags`; `properties`, which may be null, the parameters of its type.
    virtual smart_ptr<I_Field> CreateField(String const& name, uint32_t type, uint16_t flags = FieldFlags::kNone,
                                           smart_ptr<I_PropertyContainer> const& properties = {}) = 0;
    /// Removes a field with its indexes and links.
    virtual void DropField(smart_ptr<I_Field> field) = 0;
    virtual smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) = 0;
    virtual void DropKeyValue(smart_ptr<I_KeyValue> keyValue) = 0;

    /// Does `I_Field::SetBlank` to every field.
    virtual void SetBlank(EValueAccess access = EValueAccess::kForUpdate) = 0;
    /// Writes the buffer as a new record, which becomes current, and gives its RecID.
    virtual uint32_t AddRecord() = 0;
    /// Deletes a record; 0 means the current one, whose successor (else predecessor) then becomes current.
    virtual void DeleteRecord(uint32_t recID = 0) = 0;
    /// Writes the dirty fields of the buffer to a record; 0 means the current one.
    virtual void UpdateRecord(uint32_t recID = 0) = 0;
    /// A null selection means every record; an empty one means none.
    virtual void DeleteAllRecords(smart_ptr<I_RowSet> const& selection = {}) = 0;
    /// Writes the dirty fields of the buffer to each selected record.
    virtual void UpdateAllRecords(smart_ptr<I_RowSet> const& selection = {}) = 0;
    /// Deletes every record and starts the RecIDs anew.
    virtual void Truncate() = 0;
    virtual void Flush() = 0;

    /// A move that is refused answers false, sets BOF or EOF and leaves the current record as it is.
    virtual bool FirstRecord() = 0;
    virtual bool LastRecord() = 0;
    virtual bool NextRecord() = 0;
    virtual bool PrevRecord() = 0;

    /// A hint at how many records a client should fetch at once.
    virtual void put_RecordBufferSize(uint32_t size) = 0;
    virtual uint32_t get_RecordBufferSize() const = 0;
    /// A bit set of all RecIDs.
    virtual smart_ptr<I_RowSet> SelectAllRecords() const = 0;

    /// Maintenance and dumps, as for the database.
    virtual void Defragment() = 0;
    virtual bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) = 0;
    virtual void Compact() = 0;
    virtual void Reindex() = 0;
    virtual void Repair() = 0;
    virtual void Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
                      char const* encoding) = 0;
    /// Adds the records of a table's dump to this table: all of them, or none.
    virtual void LoadDump(smart_ptr<I_Location> dump, uint8_t dumpType, char const* encoding) = 0;

    ~I_Table() override;
};

} // namespace xeb
