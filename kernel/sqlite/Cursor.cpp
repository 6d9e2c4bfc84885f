/*
 * Lets a caller walk, edit and delete the rows of a finished query, which are held in memory.
 * Positions count from 1, and 0 means that there is no current record. Moving loads a row into the
 * buffers of the fields; adding and updating take their values from those buffers, change the
 * table inside `Write`, and then read the changed rows back. With a row source, record IDs come
 * from its key column; without one they are plain row numbers, and the cursor is read-only.
 * Methods nest their holds on the schema's lock.
 */
#include "kernel/sqlite/Cursor.h"

#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "kernel/sqlite/Database.h"
#include "kernel/sqlite/ResultColumns.h"
#include "kernel/sqlite/Table.h"

namespace kernel::sqlite {

/// A field of a cursor.
class Cursor::Column final : public Field {
public:
    Column(Cursor& cursor, FieldInfo info) : Field(cursor.m_schema, cursor, std::move(info)), m_cursor(cursor) {}

    /// A column keeps the name that the query gave it, so reading it needs no lock.
    String const& get_Name() const override { return FixedName(); }

    // Adds up all rows of the column, not just the current one: the cells 5, `abc` and null give 8
    // + 3 + 0 = 11.
    uint64_t get_Size() const override
    {
        Schema::Lock const lock = Access();
        uint64_t size = 0;
        for (size_t row = 0; row < m_cursor.m_records.get_Height(); ++row) {
            Cell const cell = m_cursor.m_records.At(row, info().id - 1u);
            size += cell.kind == Cell::Kind::kInteger || cell.kind == Cell::Kind::kReal ? sizeof(int64_t)
                                                                                        : cell.bytes.size();
        }
        return size;
    }

private:
    Schema::Lock Access() const override { return m_cursor.m_schema.Hold(); }

    Cursor& m_cursor;
};

Cursor::Cursor(Database& database, String query, ResultSet result, wsql::ELockType lock)
    : m_database(&database), m_schema(database.schema()), m_query(std::move(query))
{
    for (size_t column = 0; column < result.columns.size(); ++column) {
        m_fields.push_back(std::make_unique<Column>(*this, DescribeColumn(m_schema, result, column)));
        String const table(result.columns[column].table);
        if (!table.isEmpty() && std::ranges::find(m_tableNames, table) == m_tableNames.end())
            m_tableNames.push_back(table);
    }
    KeepListed(m_fieldList, m_fields);

    // Without a row source, `m_table` stays null and `m_isWritable` false, so `Write` refuses
    // before it could use the pointer.
    if (auto const source = FindRowSource(m_schema, result)) {
        m_table = source->table;
        m_tableEntry = m_table->get_Entry();
        m_keyColumn = source->keyColumn;
        m_isWritable = lock == wsql::ELockType::kReadWrite && !database.get_IsReadOnly();
    }
    m_records = std::move(result.records);
    FirstRecord();
    // Registered last: if the constructor throws earlier, the destructor does not run, and nothing
    // may be left behind in the database's list.
    database.AddCursor(this);
}

Cursor::~Cursor()
{
    m_database->RemoveCursor(this);
}

smart_ptr<I_Database> Cursor::get_Database() const
{
    return m_database;
}

bool Cursor::IsRecordExists(uint32_t recID)
{
    Schema::Lock const lock = m_schema.Hold();
    return PositionOf(recID) != 0;
}

uint64_t Cursor::get_Size() const
{
    uint64_t size = 0;
    for (auto const& field : m_fields)
        size += field->get_Size();
    return size;
}

smart_ptr<I_Field> Cursor::get_Field(String const& name) const
{
    std::string const text = ToUtf8(name);
    auto const found =
        std::ranges::find_if(m_fields, [&](auto const& field) { return SameName(field->info().name, text); });
    return found == m_fields.end() ? nullptr : found->get();
}

smart_ptr<I_Field> Cursor::get_Field(uint16_t index) const
{
    return index >= 1 && index <= m_fields.size() ? m_fields[index - 1].get() : nullptr;
}

uint32_t Cursor::get_RecordCount() const
{
    Schema::Lock const lock = m_schema.Hold();
    return Saturated(static_cast<int64_t>(m_records.get_Height()));
}

bool Cursor::get_EOF() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_isEOF;
}

bool Cursor::get_BOF() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_isBOF;
}

uint32_t Cursor::get_RecID() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_position == 0 ? 0 : ToRecID(RowIdAt(m_position - 1));
}

bool Cursor::put_RecID(uint32_t recID)
{
    Schema::Lock const lock = m_schema.Hold();
    // An unknown ID gives position 0, which `put_Position` refuses, so the cursor stays where it
    // is.
    return put_Position(static_cast<uint32_t>(PositionOf(recID)));
}

String const& Cursor::get_OriginalTableName(uint32_t index) const
{
    return index >= 1 && index <= m_tableNames.size() ? m_tableNames[index - 1] : String::sEmpty();
}

uint32_t Cursor::get_Position() const
{
    Schema::Lock const lock = m_schema.Hold();
    return static_cast<uint32_t>(m_position);
}

bool Cursor::put_Position(uint32_t position)
{
    Schema::Lock const lock = m_schema.Hold();
    if (position < 1 || position > m_records.get_Height())
        return false;
    MoveTo(position);
    return true;
}

// Position 0 sets both end flags and loads nulls. Loading replaces what the buffers held, so edits
// that were not written are lost; a move to the same position serves to refresh them.
void Cursor::MoveTo(size_t position)
{
    m_position = position;
    m_isBOF = m_isEOF = position == 0;
    for (size_t column = 0; column < m_fields.size(); ++column)
        m_fields[column]->buffer().Load(position == 0 ? Cell() : m_records.At(position - 1, column));
}

bool Cursor::FirstRecord()
{
    Schema::Lock const lock = m_schema.Hold();
    MoveTo(std::min<size_t>(1, m_records.get_Height()));
    return m_position != 0;
}

bool Cursor::LastRecord()
{
    Schema::Lock const lock = m_schema.Hold();
    MoveTo(m_records.get_Height());
    return m_position != 0;
}

bool Cursor::NextRecord()
{
    Schema::Lock const lock = m_schema.Hold();
    // On the last of 5 records, position 6 is refused: the cursor stays on record 5 with its
    // buffers as they are, and only the flag tells of the end. A move that works clears both flags
    // in `MoveTo`.
    m_isEOF = !put_Position(get_Position() + 1);
    return !m_isEOF;
}

bool Cursor::PrevRecord()
{
    Schema::Lock const lock = m_schema.Hold();
    m_isBOF = m_position == 0 || !put_Position(get_Position() - 1);
    return !m_isBOF;
}

int64_t Cursor::RowIdAt(size_t row) const
{
    // Without a table, the third row has the ID 3, and its ID changes when rows before it go.
    return m_table ? m_records.At(row, m_keyColumn).integer : static_cast<int64_t>(row + 1);
}

size_t Cursor::PositionOf(uint32_t recID) const
{
    for (size_t row = 0; recID != 0 && row < m_records.get_Height(); ++row) {
        if (RowIdAt(row) == recID)
            return row + 1;
    }
    return 0;
}

// Here 0 means the current record, while `PositionOf` finds nothing for it. Gives an index from 0,
// and throws when there is no such record.
size_t Cursor::RowOf(uint32_t recID) const
{
    size_t const position = recID == 0 ? m_position : PositionOf(recID);
    if (position == 0)
        Fail<wsql::xCursorError>("The cursor has no such record.");
    return position - 1;
}

RowIds Cursor::Selected(I_RowSet const* selection) const
{
    Selection const wanted = ToSelection(selection);
    RowIds rowIds;
    for (size_t row = 0; row < m_records.get_Height(); ++row) {
        if (!wanted || std::ranges::binary_search(*wanted, RowIdAt(row)))
            rowIds.push_back(RowIdAt(row));
    }
    // Callers use `binary_search` and `back()` on the result, so it must ascend, while the rows
    // come in the query's order: 9, 2, 5 becomes 2, 5, 9.
    std::ranges::sort(rowIds);
    return rowIds;
}

smart_ptr<I_RowSet> Cursor::SelectAllRecords() const
{
    Schema::Lock const lock = m_schema.Hold();
    RowIds const all = Selected(nullptr);
    return MakeBitSet(all, all.empty() ? 0 : ToRecID(all.back()));
}

void Cursor::SetBlank(EValueAccess access)
{
    Schema::Lock const lock = m_schema.Hold();
    for (auto const& field : m_fields) {
        if (field->info().originEntry != 0)
            field->SetBlank(access);
        else
            field->buffer().Load(Cell());
    }
}

// Changes to the table pass through here, which keeps the checks, the reread and the error number
// in one place. The number is that of the last write, 0 after success, and the exception still
// goes on to the caller. Calls may nest, as when `UpdateAllRecords` hands over to `UpdateRecord`.
void Cursor::Write(std::function<void(Table const&)> const& change)
{
    Schema::Lock const lock = m_schema.Hold();
    try {
        if (!m_isWritable)
            Fail<wsql::xCursorError>("The cursor is read-only.");
        m_table->get_ID(); // Throws when the table is gone.
        change(*m_table);
        m_table->Reread();
        m_errorNumber = 0;
    } catch (xException const& error) {
        m_errorNumber = static_cast<int32_t>(error.get_ErrorCode());
        throw;
    }
}

std::vector<Assignment> Cursor::Assignments(Table const& table, bool onlyDirty) const
{
    std::vector<Assignment> values;
    for (auto const& field : m_fields) {
        // Matched by entry and not by the name in the query, so an alias does no harm: for `SELECT
        // a AS b`, the value goes to `a`.
        TableField const* const origin = table.fields().WithEntry(field->info().originEntry);
        // A column that is not a field of this table is skipped as long as its buffer is not
        // dirty.
        if (!origin && field->buffer().get_IsDirty())
            Fail<wsql::xCursorError>("The field " + Quoted(field->info().name) + " is not one of the table.");
        if (origin && field->IsToBeWritten(onlyDirty))
            values.push_back({origin->info().name, field->CheckedContent()});
    }
    return values;
}

void Cursor::Reread(Table const& table, size_t row, int64_t rowId)
{
    TableShape const& shape = table.shape();
    Query record = m_schema.connection().Prepare(
        "SELECT * FROM " + shape.QualifiedName() + " WHERE " + shape.RowId() + " = ?", {rowId});
    // The key is stored first, so the row keeps its identity in memory even when the record is not
    // found, say because a trigger has removed it.
    m_records.Put(row, m_keyColumn, rowId);
    if (!record.Step())
        return;
    for (size_t column = 0; column < m_fields.size(); ++column) {
        if (TableField const* const origin = table.fields().WithEntry(m_fields[column]->info().originEntry)) {
            // The place in the definition serves as the place in `SELECT *`. For a table (a, b, c)
            // and a query `SELECT c, a`, column 0 reads place 2 and column 1 reads place 0.
            // Columns from elsewhere keep the value they had.
            auto const place = shape.definition.Find(origin->info().name) - shape.definition.columns.data();
            m_records.Put(row, column, record[static_cast<size_t>(place)]);
        }
    }
}

uint32_t Cursor::AddRecord()
{
    int64_t rowId = 0;
    Write([&](Table const& table) {
        rowId = InsertRecord(m_schema.connection(), table.shape(), Assignments(table, false));
        Reread(table, m_records.AddRow(), rowId);
        MoveTo(m_records.get_Height());
    });
    return ToRecID(rowId);
}

void Cursor::UpdateRecord(uint32_t recID)
{
    Write([&](Table const& table) {
        size_t const row = RowOf(recID);
        // The row ID to read back comes from the update itself, since writing the key column can
        // change it.
        Reread(table, row,
               sqlite::UpdateRecord(m_schema.connection(), table.shape(), RowIdAt(row), Assignments(table, true)));
        if (row + 1 == m_position)
            MoveTo(m_position);
    });
}

void Cursor::UpdateAllRecords(smart_ptr<I_RowSet> const& selection)
{
    Write([&](Table const& table) {
        RowIds const rowIds = Selected(selection.get());
        // One record goes the single way, which can follow a changed row ID; the loop below finds
        // rows by the IDs they had before.
        if (rowIds.size() == 1)
            return UpdateRecord(ToRecID(rowIds.front()));

        UpdateRecords(m_schema.connection(), table.shape(), rowIds, Assignments(table, true));
        for (size_t row = 0; row < m_records.get_Height(); ++row) {
            if (std::ranges::binary_search(rowIds, RowIdAt(row)))
                Reread(table, row, RowIdAt(row));
        }
        MoveTo(m_position);
    });
}

void Cursor::DeleteRecord(uint32_t recID)
{
    Write([&](Table const&) { Delete({RowIdAt(RowOf(recID))}); });
}

void Cursor::DeleteAllRecords(smart_ptr<I_RowSet> const& selection)
{
    Write([&](Table const&) { Delete(Selected(selection.get())); });
}

void Cursor::Delete(RowIds const& rowIds)
{
    // The database goes first: if it throws, the rows and the position in memory stay as they
    // were.
    DeleteRecords(m_schema.connection(), m_table->shape(), rowIds);

    // The cursor stays on its record, or takes the next that is left, or else the last.
    std::vector<bool> isDoomed(m_records.get_Height());
    // Falls by one for each doomed row before the current one. With 5 rows, position 3 and rows 2
    // and 3 deleted, it becomes 2, which is where the former row 4 then lies.
    size_t position = m_position;
    for (size_t row = 0; row < isDoomed.size(); ++row) {
        isDoomed[row] = std::ranges::binary_search(rowIds, RowIdAt(row));
        if (isDoomed[row] && row + 1 < m_position)
            --position;
    }
    bool const keepsRecord = m_position != 0 && !isDoomed[m_position - 1];
    m_records.RemoveRows(isDoomed);
    // Only the number changes here; without `MoveTo`, unwritten edits of the kept record survive.
    if (keepsRecord)
        m_position = position;
    else
        MoveTo(std::min(position, m_records.get_Height()));
}

void Cursor::Flush()
{
    m_database->Flush();
}

// A cursor offers no links or key values, so the lookups for them answer null, and callers must
// expect that.
smart_ptr<I_Link> Cursor::get_Link(String const&) const
{
    return nullptr;
}

smart_ptr<I_Link> Cursor::get_Link(uint16_t) const
{
    return nullptr;
}

smart_ptr<I_KeyValue> Cursor::get_KeyValue(String const&) const
{
    return nullptr;
}

smart_ptr<I_KeyValue> Cursor::get_KeyValue(uint32_t) const
{
    return nullptr;
}

smart_ptr<I_KeyValue> Cursor::get_KeyValueByID(int32_t) const
{
    return nullptr;
}

// The fields match the columns of `m_records` one to one from construction on, and `MoveTo` relies
// on it, so none can be added later.
smart_ptr<I_Field> Cursor::CreateField(String const&, uint32_t, uint16_t, smart_ptr<I_PropertyContainer> const&)
{
    Field::RefuseSchemaChange();
}

smart_ptr<I_KeyValue> Cursor::CreateKeyValue(String const&, uint64_t)
{
    Field::RefuseSchemaChange();
}

void Cursor::DropKeyValue(smart_ptr<I_KeyValue>)
{
    Field::RefuseSchemaChange();
}

bool Cursor::Diagnose(smart_ptr<I_OStream>, EVerboseLevel)
{
    RefuseMaintenance();
}

void Cursor::Dump(smart_ptr<I_Location>, uint8_t, EDumpData, bool, OS_Type, char const*)
{
    RefuseMaintenance();
}

void Cursor::LoadDump(smart_ptr<I_Location>, uint8_t, char const*)
{
    RefuseMaintenance();
}

} // namespace kernel::sqlite
