#pragma once

#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Sql/CursorEnums.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "kernel/sqlite/Commands.h"
#include "kernel/sqlite/Records.h"

namespace kernel::sqlite {

class Database;
class Table;

/// The records of a query, read whole when it ran. They stay readable after the database is closed.
///
/// Over one table whose rowid is selected, the RecIDs are that table's, and a cursor that may write changes the table.
/// Over anything else they are the positions.
class Cursor final : public RefCounted<wsql::I_Cursor> {
public:
    /// The database is locked and up to date.
    Cursor(Database& database, String query, ResultSet result, wsql::ELockType lock);
    ~Cursor() override;

    int32_t get_ID() const override { return m_tableEntry; }
    String const& get_Name() const override { return get_OriginalTableName(1); }
    smart_ptr<I_Database> get_Database() const override;
    bool get_IsSystem() const override { return false; }
    bool get_IsTemporary() const override { return true; }
    bool IsRecordExists(uint32_t recID) override;
    uint64_t get_Size() const override;

    uint16_t get_FieldCount() const override { return static_cast<uint16_t>(m_fields.size()); }
    smart_ptr<I_Field> get_Field(String const& name) const override;
    smart_ptr<I_Field> get_Field(uint16_t index) const override;
    smart_ptr<I_Field> get_FieldByID(uint16_t id) const override { return get_Field(id); }
    ArrayOfPtrs<I_Field*> const* get_Fields() const override { return &m_fieldList; }

    uint32_t get_RecordCount() const override;
    uint32_t get_PhysicalRecordCount() const override { return get_RecordCount(); }
    bool get_EOF() const override;
    bool get_BOF() const override;
    uint32_t get_RecID() const override;
    bool put_RecID(uint32_t recID) override;
    int64_t get_OID() const override { return ToOID(get_ID(), get_RecID()); }
    bool put_OID(int64_t oid) override { return put_RecID(RecIDOf(oid, get_ID()).value_or(0)); }

    bool get_ForceRead() const override { return m_forceRead; }
    void put_ForceRead(bool force) override { m_forceRead = force; }
    uint32_t get_MaxRecordCount() const override { return m_maxRecordCount; }
    void put_MaxRecordCount(uint32_t count) override { m_maxRecordCount = count; }
    uint32_t get_RecordBufferSize() const override { return m_recordBufferSize; }
    void put_RecordBufferSize(uint32_t size) override { m_recordBufferSize = size; }
    bool get_IndexChanges() const override { return true; }

    uint16_t get_LinkCount() const override { return 0; }
    smart_ptr<I_Link> get_Link(String const&) const override;
    smart_ptr<I_Link> get_Link(uint16_t) const override;
    ArrayOfPtrs<I_Link*> const* get_Links() const override { return &m_noLinks; }
    uint32_t get_KeyValueCount() const override { return 0; }
    smart_ptr<I_KeyValue> get_KeyValue(String const&) const override;
    smart_ptr<I_KeyValue> get_KeyValue(uint32_t) const override;
    smart_ptr<I_KeyValue> get_KeyValueByID(int32_t) const override;

    void SetBlank(EValueAccess access) override;
    uint32_t AddRecord() override;
    void DeleteRecord(uint32_t recID) override;
    void UpdateRecord(uint32_t recID) override;
    /// "All" are those of the cursor, not of its table.
    void DeleteAllRecords(smart_ptr<I_RowSet> const& selection) override;
    void UpdateAllRecords(smart_ptr<I_RowSet> const& selection) override;
    void Truncate() override { DeleteAllRecords(nullptr); }
    void Flush() override;

    bool FirstRecord() override;
    bool LastRecord() override;
    bool NextRecord() override;
    bool PrevRecord() override;
    smart_ptr<I_RowSet> SelectAllRecords() const override;

    void put_Name(String const&) override { Field::RefuseSchemaChange(); }
    void put_IndexChanges(bool) override { Field::RefuseSchemaChange(); }
    smart_ptr<I_Field> CreateField(String const&, uint32_t, uint16_t, smart_ptr<I_PropertyContainer> const&) override;
    void DropField(smart_ptr<I_Field>) override { Field::RefuseSchemaChange(); }
    smart_ptr<I_KeyValue> CreateKeyValue(String const&, uint64_t) override;
    void DropKeyValue(smart_ptr<I_KeyValue>) override;
    void Defragment() override { RefuseMaintenance(); }
    bool Diagnose(smart_ptr<I_OStream>, EVerboseLevel) override;
    void Compact() override { RefuseMaintenance(); }
    void Reindex() override { RefuseMaintenance(); }
    void Repair() override { RefuseMaintenance(); }
    void Dump(smart_ptr<I_Location>, uint8_t, EDumpData, bool, OS_Type, char const*) override;
    void LoadDump(smart_ptr<I_Location>, uint8_t, char const*) override;

    bool get_IsReadOnly() const override { return !m_isWritable; }
    bool get_CanUpdate() const override { return m_isWritable; }
    bool get_CanDelete() const override { return m_isWritable; }
    uint32_t get_OriginalTablesCount() const override { return static_cast<uint32_t>(m_tableNames.size()); }
    String const& get_OriginalTableName(uint32_t index) const override;
    int32_t get_ErrorNumber() const override { return m_errorNumber; }
    smart_ptr<I_Table> get_Table() const override { return const_cast<Cursor*>(this); }
    String const& get_Query() const override { return m_query; }

    bool FirstRecordODBC() override { return FirstRecord(); }
    bool LastRecordODBC() override { return LastRecord(); }
    bool NextRecordODBC() override { return NextRecord(); }
    bool PrevRecordODBC() override { return PrevRecord(); }
    uint32_t get_Position() const override;
    bool put_Position(uint32_t position) override;
    void DropRecord() override { DeleteRecord(0); }

private:
    class Column;

    [[noreturn]] static void RefuseMaintenance() { Refuse("maintenance and dumps through a cursor"); }

    void MoveTo(size_t position);
    int64_t RowIdAt(size_t row) const;
    /// The position of a record; 0 when the cursor does not have it.
    size_t PositionOf(uint32_t recID) const;
    /// The row that a RecID argument means.
    size_t RowOf(uint32_t recID) const;
    /// The rowids of the cursor's records that `selection` has, in ascending order.
    RowIds Selected(I_RowSet const* selection) const;

    /// Runs a change of the table, and keeps the code of its failure.
    void Write(std::function<void(Table const&)> const& change);
    std::vector<Assignment> Assignments(Table const& table, bool onlyDirty) const;
    /// Gives `row` the values that the table now has.
    void Reread(Table const& table, size_t row, int64_t rowId);
    void Delete(RowIds const& rowIds);

    smart_ptr<Database> m_database;
    Schema& m_schema;
    String m_query;
    Matrix m_records;
    std::vector<std::unique_ptr<Field>> m_fields;
    ArrayOfPtrs<I_Field*> m_fieldList;
    ArrayOfPtrs<I_Link*> m_noLinks{0, false};
    std::vector<String> m_tableNames;

    /// The table whose RecIDs these are, and the column that has them; otherwise null and 0.
    smart_ptr<Table> m_table;
    Catalogue::Id m_tableEntry = 0;
    size_t m_keyColumn = 0;
    bool m_isWritable = false;

    size_t m_position = 0;
    bool m_isBOF = false;
    bool m_isEOF = false;
    std::atomic<int32_t> m_errorNumber = 0;
    std::atomic<bool> m_forceRead = false;
    std::atomic<uint32_t> m_maxRecordCount = 0;
    std::atomic<uint32_t> m_recordBufferSize = 0;
};

} // namespace kernel::sqlite
