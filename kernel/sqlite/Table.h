#pragma once

#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "kernel/sqlite/Records.h"
#include "kernel/sqlite/TableField.h"

namespace kernel::sqlite {

/// One ordinary table of SQLite. Its RecIDs are the rowids, and a move reads the record anew.
class Table final : public Part<I_Table>, public SchemaObject<xTableError> {
public:
    Table(Schema& schema, Catalogue::Id entry);

    /// These two are to be called within a change of the schema. A dropped table's links go with it.
    static void Create(Schema& schema, std::string const& name, bool temporary);
    void Drop();

    /// Follows the schema; `matchNames` is for the roster of fields.
    void Refresh(bool matchNames);
    void MarkDropped();

    TableShape const& shape() const { return *m_shape; }
    Roster<TableField> const& fields() const { return m_fields; }
    /// The greatest rowid; 0 when there is no record.
    int64_t LastRowId() const;
    /// Shows a change that was made around the buffer, and keeps the values that are waiting to be written.
    void Reread() { Reposition(Keep::kDirtyValues); }

    int32_t get_ID() const override;
    String const& get_Name() const override { return Name(); }
    void put_Name(String const& name) override;
    smart_ptr<I_Database> get_Database() const override;
    bool get_IsSystem() const override;
    bool get_IsTemporary() const override { return get_ID() < 0; }
    bool IsRecordExists(uint32_t recID) override;
    uint64_t get_Size() const override;

    uint16_t get_FieldCount() const override;
    smart_ptr<I_Field> get_Field(String const& name) const override;
    smart_ptr<I_Field> get_Field(uint16_t index) const override;
    smart_ptr<I_Field> get_FieldByID(uint16_t id) const override;
    ArrayOfPtrs<I_Field*> const* get_Fields() const override;

    uint32_t get_RecordCount() const override;
    uint32_t get_PhysicalRecordCount() const override;
    bool get_EOF() const override;
    bool get_BOF() const override;
    uint32_t get_RecID() const override;
    bool put_RecID(uint32_t recID) override;
    int64_t get_OID() const override;
    bool put_OID(int64_t oid) override;

    bool get_ForceRead() const override;
    void put_ForceRead(bool force) override;
    uint32_t get_MaxRecordCount() const override;
    void put_MaxRecordCount(uint32_t count) override;
    bool get_IndexChanges() const override;
    void put_IndexChanges(bool on) override;
    void put_RecordBufferSize(uint32_t size) override;
    uint32_t get_RecordBufferSize() const override;

    uint16_t get_LinkCount() const override;
    smart_ptr<I_Link> get_Link(String const& name) const override;
    smart_ptr<I_Link> get_Link(uint16_t index) const override;
    ArrayOfPtrs<I_Link*> const* get_Links() const override;

    uint32_t get_KeyValueCount() const override;
    smart_ptr<I_KeyValue> get_KeyValue(String const& name) const override;
    smart_ptr<I_KeyValue> get_KeyValue(uint32_t index) const override;
    smart_ptr<I_KeyValue> get_KeyValueByID(int32_t id) const override;

    smart_ptr<I_Field> CreateField(String const& name, uint32_t type, uint16_t flags,
                                   smart_ptr<I_PropertyContainer> const& properties) override;
    void DropField(smart_ptr<I_Field> field) override;
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) override;
    void DropKeyValue(smart_ptr<I_KeyValue> keyValue) override;

    void SetBlank(EValueAccess access) override;
    uint32_t AddRecord() override;
    void DeleteRecord(uint32_t recID) override;
    void UpdateRecord(uint32_t recID) override;
    void DeleteAllRecords(smart_ptr<I_RowSet> const& selection) override;
    void UpdateAllRecords(smart_ptr<I_RowSet> const& selection) override;
    void Truncate() override;
    void Flush() override { get_Database()->Flush(); }

    bool FirstRecord() override;
    bool LastRecord() override;
    bool NextRecord() override;
    bool PrevRecord() override;
    smart_ptr<I_RowSet> SelectAllRecords() const override;

    void Defragment() override { get_Database()->Defragment(); }
    bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) override;
    void Compact() override { get_Database()->Compact(); }
    void Reindex() override;
    void Repair() override;
    void Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
              char const* encoding) override;
    void LoadDump(smart_ptr<I_Location> dump, uint8_t dumpType, char const* encoding) override;

private:
    enum class Seek { kAt, kFrom, kAfter, kUpTo, kBefore };
    enum class Keep { kNothing, kDirtyValues };

    /// Makes the nearest record that stands so to `rowId` current, if there is one.
    bool MoveTo(Seek seek, int64_t rowId, Keep keep = Keep::kNothing);
    /// After records have changed: stays on the current one, or takes a neighbour when it is gone.
    void Reposition(Keep keep);
    /// The rowid that a RecID argument means.
    int64_t RowIdOf(uint32_t recID) const;
    std::vector<Assignment> Assignments(bool onlyDirty) const;
    Connection& connection() const { return m_schema.connection(); }

    std::shared_ptr<TableShape const> m_shape;
    Roster<TableField> m_fields;
    /// In the order of the columns.
    ArrayOfPtrs<I_Field*> m_fieldList;
    mutable ArrayOfPtrs<I_Link*> m_linkList;
    /// The columns of the fields, each after a comma.
    std::string m_columnList;

    std::optional<int64_t> m_current;
    bool m_isBOF = false;
    bool m_isEOF = false;
    bool m_forceRead = false;
    uint32_t m_recordBufferSize = 0;
};

} // namespace kernel::sqlite
