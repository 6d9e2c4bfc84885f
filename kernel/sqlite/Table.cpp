/*
 * Implements a table whose position is a remembered rowid, not an open query. Each move runs a
 * fresh one-row SELECT in MoveTo, which loads the fields' buffers; AddRecord and UpdateRecord take
 * their values from those same buffers through Assignments. Refresh derives the shape, the fields
 * and the column list from the schema, and has to run before records are touched, since the SQL is
 * built from them. Schema changes go through Change, while calls on records hold the lock from
 * Enter.
 */
#include "kernel/sqlite/Table.h"

#include "kernel/sqlite/Dump.h"
#include "kernel/sqlite/Indexes.h"
#include "kernel/sqlite/KeyValue.h"
#include "kernel/sqlite/Link.h"
#include "kernel/sqlite/Maintenance.h"
#include "kernel/sqlite/Rebuild.h"

namespace kernel::sqlite {
namespace {

// The catalogue stores the attributes under these names, so changing one would lose sight of the
// values already stored.
constexpr char kMaxRecordCount[] = "maxRecordCount";
constexpr char kIndexChanges[] = "indexChanges";

// Positions count from 1. In a list of 3, position 3 gives list[2], while 0 and 4 give null.
template <class T>
T* AtPosition(auto const& list, uint32_t position)
{
    return position >= 1 && position <= static_cast<uint32_t>(list.end() - list.begin()) ? list[position - 1] : nullptr;
}

} // namespace

Table::Table(Schema& schema, Catalogue::Id entry) : Part(schema.database()), SchemaObject(schema, entry) {}

void Table::Create(Schema& schema, std::string const& name, bool temporary)
{
    // SQLite has no table without columns, so a new one starts with a placeholder.
    schema.connection().Execute("CREATE TABLE " + SchemaName(temporary) + "." + Quoted(name) + " (" +
                                kPlaceholderColumn + ")");
}

void Table::Drop()
{
    // Otherwise SQLite would delete the records first, and the policies would reach into the other tables.
    UnenforcedLinks const unenforced(connection());
    // A foreign key belongs to the definition of its child table. So this table's own links, one
    // to itself included, go with DROP TABLE, and only those in other tables have to be dropped
    // here.
    for (auto const& link : m_schema.links().get()) {
        if (&link->parent() == this && &link->child() != this)
            link->Drop();
    }
    connection().Execute("DROP TABLE " + m_shape->QualifiedName());
}

void Table::Refresh(bool matchNames)
{
    Catalogue const& catalogue = m_schema.catalogue();
    auto const before = std::exchange(m_shape, m_schema.ShapeOf(get_EntryName(), get_Entry() < 0));

    std::vector<Catalogue::Id> entries;
    m_columnList.clear();
    // The entries and the column list grow together, and hidden columns are left out of both.
    // MoveTo relies on this to match result columns to fields by position. Columns a and b give `,
    // "a", "b"`.
    for (ColumnDefinition const& column : m_shape->definition.columns) {
        if (!IsHiddenName(column.name)) {
            entries.push_back(catalogue.Find(get_Entry(), Catalogue::Kind::kField, column.name));
            m_columnList += ", " + Quoted(column.name);
        }
    }
    m_fields.Update(catalogue, entries, matchNames,
                    [&](Catalogue::Id entry) { return std::make_unique<TableField>(m_schema, *this, entry); });
    for (auto const& field : m_fields.get())
        field->Refresh();
    KeepListed(m_fieldList, m_fields.get());

    // This compares pointers, not contents: a new shape object has the current record read again,
    // as its columns may differ. Values waiting to be written are kept.
    if (m_shape != before && m_current)
        MoveTo(Seek::kAt, *m_current, Keep::kDirtyValues);
}

void Table::MarkDropped()
{
    SchemaObject::MarkDropped();
    m_fields.DropAll();
}

int64_t Table::LastRowId() const
{
    return connection().Integer("SELECT max(" + m_shape->RowId() + ") FROM " + m_shape->QualifiedName());
}

int32_t Table::get_ID() const
{
    Enter();
    return get_Entry();
}

void Table::put_Name(String const& name)
{
    Change([&] {
        // Without this return, the search for a table that already has the name would find this
        // one.
        if (name == get_Name())
            return;
        std::string const fresh =
            NewName<xTableError>(name, [&](std::string const& text) { return m_schema.tables().Named(text); });
        connection().Execute("ALTER TABLE " + m_shape->QualifiedName() + " RENAME TO " + Quoted(fresh));
    });
}

smart_ptr<I_Database> Table::get_Database() const
{
    Enter();
    return &m_schema.database();
}

bool Table::get_IsSystem() const
{
    Enter();
    return false;
}

bool Table::IsRecordExists(uint32_t recID)
{
    Schema::Lock const lock = Enter();
    return HasRecord(connection(), *m_shape, recID);
}

uint64_t Table::get_Size() const
{
    Schema::Lock const lock = Enter();
    return SizeOf(connection(), *m_shape);
}

uint16_t Table::get_FieldCount() const
{
    Schema::Lock const lock = Enter();
    return static_cast<uint16_t>(m_fields.get_Count());
}

smart_ptr<I_Field> Table::get_Field(String const& name) const
{
    Schema::Lock const lock = Enter();
    return m_fields.Named(ToUtf8(name));
}

smart_ptr<I_Field> Table::get_Field(uint16_t index) const
{
    Schema::Lock const lock = Enter();
    return m_fields.At(index);
}

smart_ptr<I_Field> Table::get_FieldByID(uint16_t id) const
{
    Schema::Lock const lock = Enter();
    return m_fields.FindIf([&](TableField const& field) { return field.info().id == id; });
}

ArrayOfPtrs<I_Field*> const* Table::get_Fields() const
{
    Enter();
    return &m_fieldList;
}

uint32_t Table::get_RecordCount() const
{
    Schema::Lock const lock = Enter();
    return Saturated(connection().Integer("SELECT count(*) FROM " + m_shape->QualifiedName()));
}

uint32_t Table::get_PhysicalRecordCount() const
{
    Schema::Lock const lock = Enter();
    // Rowids can have gaps: 1, 2 and 9 give 9 here, though there are 3 records. The count wins
    // when rowids lie below 1, as with -1 and 0. get_RecordCount takes the lock again, so it has
    // to be re-entrant.
    return std::max(get_RecordCount(), Saturated(LastRowId()));
}

bool Table::get_EOF() const
{
    Schema::Lock const lock = Enter();
    return m_isEOF;
}

bool Table::get_BOF() const
{
    Schema::Lock const lock = Enter();
    return m_isBOF;
}

uint32_t Table::get_RecID() const
{
    Schema::Lock const lock = Enter();
    return m_current ? ToRecID(*m_current) : 0;
}

bool Table::put_RecID(uint32_t recID)
{
    Schema::Lock const lock = Enter();
    // 0 means no record here and is turned down without a query, so the position stays. In
    // DeleteRecord and UpdateRecord, 0 means the current record.
    return recID != 0 && MoveTo(Seek::kAt, recID);
}

int64_t Table::get_OID() const
{
    return ToOID(get_Entry(), get_RecID());
}

bool Table::put_OID(int64_t oid)
{
    // When RecIDOf finds no RecID for this table in the OID, 0 takes its place and put_RecID
    // returns false.
    return put_RecID(RecIDOf(oid, get_Entry()).value_or(0));
}

bool Table::get_ForceRead() const
{
    Schema::Lock const lock = Enter();
    return m_forceRead;
}

void Table::put_ForceRead(bool force)
{
    Schema::Lock const lock = Enter();
    m_forceRead = force;
}

uint32_t Table::get_MaxRecordCount() const
{
    return Saturated(Attribute(kMaxRecordCount));
}

void Table::put_MaxRecordCount(uint32_t count)
{
    SetAttribute(kMaxRecordCount, count);
}

bool Table::get_IndexChanges() const
{
    // Index changes count as on until the catalogue says otherwise.
    return Attribute(kIndexChanges, true) != 0;
}

void Table::put_IndexChanges(bool on)
{
    Change([&] {
        // Both steps belong to one change, since the stored flag has to tell what was done to the
        // indexes.
        SuspendIndexes(connection(), *m_shape, !on);
        m_schema.catalogue().Set(get_Entry(), kIndexChanges, on);
    });
}

void Table::put_RecordBufferSize(uint32_t size)
{
    Schema::Lock const lock = Enter();
    m_recordBufferSize = size;
}

uint32_t Table::get_RecordBufferSize() const
{
    Schema::Lock const lock = Enter();
    return m_recordBufferSize;
}

uint16_t Table::get_LinkCount() const
{
    Schema::Lock const lock = Enter();
    return static_cast<uint16_t>(get_Links()->get_Count());
}

smart_ptr<I_Link> Table::get_Link(String const& name) const
{
    Schema::Lock const lock = Enter();
    std::string const text = ToUtf8(name);
    // The links are those of the whole schema, so the name alone is not enough: a link between two
    // other tables must not be found here.
    return m_schema.links().FindIf(
        [&](Link const& link) { return link.Touches(*this) && SameName(link.get_EntryName(), text); });
}

smart_ptr<I_Link> Table::get_Link(uint16_t index) const
{
    Schema::Lock const lock = Enter();
    return AtPosition<I_Link>(*get_Links(), index);
}

// The list is worked out anew on each call but kept in a member. The pointer therefore stays the
// same, while its contents are those of the latest call, including calls made through
// get_LinkCount and get_Link by index.
ArrayOfPtrs<I_Link*> const* Table::get_Links() const
{
    Schema::Lock const lock = Enter();
    std::vector<Link*> links;
    for (auto const& link : m_schema.links().get()) {
        if (link->Touches(*this))
            links.push_back(link.get());
    }
    KeepListed(m_linkList, links);
    return &m_linkList;
}

uint32_t Table::get_KeyValueCount() const
{
    Schema::Lock const lock = Enter();
    return static_cast<uint32_t>(KeyValue::OwnedBy(m_schema, get_Entry()).size());
}

smart_ptr<I_KeyValue> Table::get_KeyValue(String const& name) const
{
    Schema::Lock const lock = Enter();
    return KeyValue::Find(m_schema, get_Entry(), name);
}

smart_ptr<I_KeyValue> Table::get_KeyValue(uint32_t index) const
{
    Schema::Lock const lock = Enter();
    // The list is a temporary, but it lives until the returned smart_ptr has been made from the
    // raw pointer.
    return AtPosition<KeyValue>(KeyValue::OwnedBy(m_schema, get_Entry()), index);
}

smart_ptr<I_KeyValue> Table::get_KeyValueByID(int32_t id) const
{
    Schema::Lock const lock = Enter();
    auto const owned = KeyValue::OwnedBy(m_schema, get_Entry());
    auto const found = std::ranges::find(owned, id, &KeyValue::get_Entry);
    return found == owned.end() ? nullptr : *found;
}

smart_ptr<I_Field> Table::CreateField(String const& name, uint32_t type, uint16_t flags,
                                      smart_ptr<I_PropertyContainer> const& properties)
{
    Schema::Lock const lock = Enter();
    Catalogue::Id entry = 0;
    Change([&] {
        std::string const fresh =
            NewName<xFieldError>(name, [&](std::string const& text) { return m_fields.Named(text); });
        entry = TableField::Create(m_schema, *this, fresh, type, flags, properties.get());
    });
    // The field is looked up only after the change, because m_fields gets its new members in
    // Refresh. The lock is held throughout, so that no other thread can drop the field in between.
    return m_fields.WithEntry(entry);
}

void Table::DropField(smart_ptr<I_Field> field)
{
    Change([&] {
        // Behind gives null for a field that is not in this roster, so a field of another table is
        // refused instead of dropped.
        TableField* const own = m_fields.Behind(field.get());
        if (!own)
            Fail<xFieldError>("The field is not one of the table " + Quoted(m_shape->name) + ".");
        own->Drop();
    });
}

smart_ptr<I_KeyValue> Table::CreateKeyValue(String const& name, uint64_t options)
{
    Schema::Lock const lock = Enter();
    return KeyValue::Create(m_schema, get_Entry(), EKeyValueKind::kForTable, name, {}, options);
}

void Table::DropKeyValue(smart_ptr<I_KeyValue> keyValue)
{
    Schema::Lock const lock = Enter();
    KeyValue::Drop(m_schema, get_Entry(), keyValue.get());
}

void Table::SetBlank(EValueAccess access)
{
    Schema::Lock const lock = Enter();
    for (auto const& field : m_fields.get())
        field->SetBlank(access);
}

// AddRecord passes false, while updates pass true, so that columns nobody has touched keep what
// the database holds.
std::vector<Assignment> Table::Assignments(bool onlyDirty) const
{
    std::vector<Assignment> values;
    for (auto const& field : m_fields.get()) {
        if (field->IsToBeWritten(onlyDirty))
            values.push_back({field->info().name, field->CheckedContent()});
    }
    return values;
}

uint32_t Table::AddRecord()
{
    Schema::Lock const lock = Enter();
    int64_t const rowId = InsertRecord(connection(), *m_shape, Assignments(false));
    // Reading the record back replaces the dirty values and shows what SQLite filled in, such as
    // defaults.
    MoveTo(Seek::kAt, rowId);
    return ToRecID(rowId);
}

void Table::DeleteRecord(uint32_t recID)
{
    Schema::Lock const lock = Enter();
    int64_t const rowId = RowIdOf(recID);
    // A DELETE that matches nothing is no error to SQLite, so a missing record has to be caught
    // beforehand.
    RequireRecord(connection(), *m_shape, rowId);
    DeleteRecords(connection(), *m_shape, RowIds{rowId});
    Reposition(Keep::kDirtyValues);
}

void Table::UpdateRecord(uint32_t recID)
{
    Schema::Lock const lock = Enter();
    int64_t const rowId = RowIdOf(recID);
    // The qualifier is needed because this member hides the free function of the same name.
    int64_t const updated = sqlite::UpdateRecord(connection(), *m_shape, rowId, Assignments(true));
    // An update can change the rowid itself: if record 5 is current and becomes 8, the position
    // moves to 8. If another record was updated, the buffers stay as they are, and an empty
    // m_current equals no rowid.
    if (rowId == m_current)
        MoveTo(Seek::kAt, updated);
}

void Table::DeleteAllRecords(smart_ptr<I_RowSet> const& selection)
{
    Schema::Lock const lock = Enter();
    DeleteRecords(connection(), *m_shape, ToSelection(selection.get()));
    Reposition(Keep::kDirtyValues);
}

void Table::UpdateAllRecords(smart_ptr<I_RowSet> const& selection)
{
    Schema::Lock const lock = Enter();
    UpdateRecords(connection(), *m_shape, ToSelection(selection.get()), Assignments(true));
    // The waiting values have now been written, so the current record is read back whole, even if
    // it was not in the selection.
    Reposition(Keep::kNothing);
}

void Table::Truncate()
{
    Schema::Lock const lock = Enter();
    // Deleting the records and resetting the counter share a savepoint, so that one does not take
    // effect without the other. The position is given up only after the commit.
    Savepoint savepoint(connection());
    DeleteRecords(connection(), *m_shape, std::nullopt);
    SetCounter(connection(), *m_shape, Cell());
    savepoint.Commit();
    m_current.reset();
}

// With record 12 current, 0 gives 12 and 7 gives 7. Whether a record with that rowid exists is
// left to the caller.
int64_t Table::RowIdOf(uint32_t recID) const
{
    if (recID == 0 && !m_current)
        Fail<xTableError>("The table " + Quoted(m_shape->name) + " has no current record.");
    return recID == 0 ? *m_current : recID;
}

bool Table::MoveTo(Seek seek, int64_t rowId, Keep keep)
{
    // The order must match Seek, and kUpTo and kBefore must stay last, because the test for DESC
    // relies on it. With rowids 2, 5 and 9, kAfter 5 finds 9 and kUpTo 7 finds 5; in ascending
    // order the latter would find 2.
    static constexpr char const* kComparisons[] = {" = ?", " >= ?", " > ?", " <= ?", " < ?"};
    std::string const key = m_shape->RowId();
    Query record = connection().Prepare("SELECT " + key + m_columnList + " FROM " + m_shape->QualifiedName() +
                                            " WHERE " + key + kComparisons[static_cast<int>(seek)] + " ORDER BY 1" +
                                            (seek >= Seek::kUpTo ? " DESC" : "") + " LIMIT 1",
                                        {rowId});
    // A miss changes neither the position, the flags nor the buffers. NextRecord, PrevRecord and
    // Reposition rely on this.
    if (!record.Step())
        return false;

    m_current = record.Integer(0);
    m_isBOF = m_isEOF = false;
    size_t column = 0;
    for (auto const& field : m_fields.get()) {
        // Column 0 is the rowid, so the fields start at 1. The cell is taken before the test, so
        // that a field keeping its dirty value still uses up its column.
        Cell const cell = record[++column];
        if (keep == Keep::kNothing || !field->buffer().get_IsDirty())
            field->buffer().Load(cell);
    }
    return true;
}

void Table::Reposition(Keep keep)
{
    if (!m_current || MoveTo(Seek::kAt, *m_current, keep))
        return;
    // The rowid that is gone still serves as the starting point. With 2, 5 and 9, deleting 5 leads
    // to 9, and deleting 9 leads to 5. The neighbour is loaded whole, so values meant for the lost
    // record do not carry over to it.
    if (!MoveTo(Seek::kAfter, *m_current) && !MoveTo(Seek::kBefore, *m_current))
        m_current.reset();
}

bool Table::FirstRecord()
{
    Schema::Lock const lock = Enter();
    // Rowids may be negative, so the search starts at the lowest possible number and not at 1.
    if (!MoveTo(Seek::kFrom, INT64_MIN))
        m_current.reset();
    // Both flags are set for an empty table, and neither otherwise.
    m_isBOF = m_isEOF = !m_current;
    return m_current.has_value();
}

bool Table::LastRecord()
{
    Schema::Lock const lock = Enter();
    if (!MoveTo(Seek::kUpTo, INT64_MAX))
        m_current.reset();
    m_isBOF = m_isEOF = !m_current;
    return m_current.has_value();
}

bool Table::NextRecord()
{
    Schema::Lock const lock = Enter();
    if (!m_current)
        return FirstRecord();
    // At the end, the last record stays current and only the flag changes. With rowids 1 and 2, a
    // failed step from 2 leaves 2 current, and PrevRecord then goes to 1.
    m_isEOF = !MoveTo(Seek::kAfter, *m_current);
    return !m_isEOF;
}

bool Table::PrevRecord()
{
    Schema::Lock const lock = Enter();
    // Unlike NextRecord, this does not look for a record to start from when none is current; it
    // just reports the beginning.
    m_isBOF = !m_current || !MoveTo(Seek::kBefore, *m_current);
    return !m_isBOF;
}

smart_ptr<I_RowSet> Table::SelectAllRecords() const
{
    Schema::Lock const lock = Enter();
    RowIds const all =
        connection().Integers("SELECT " + m_shape->RowId() + " FROM " + m_shape->QualifiedName() + " ORDER BY 1");
    // The rowids are sorted, so the last one is the greatest and gives the bit set its upper
    // bound.
    return MakeBitSet(all, all.empty() ? 0 : ToRecID(all.back()));
}

bool Table::Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level)
{
    Schema::Lock lock = Enter();
    Problems const problems = FindProblems(connection(), m_shape.get());
    // The problems are already collected, so other threads need not wait while the caller's stream
    // is written.
    lock.unlock();
    return Report(problems, report.get(), level);
}

void Table::Reindex()
{
    Schema::Lock const lock = Enter();
    connection().Execute("REINDEX " + m_shape->QualifiedName());
}

void Table::Repair()
{
    Schema::Lock const lock = Enter();
    // Rebuilding the indexes comes first, so that the check afterwards sees only what REINDEX
    // could not mend.
    Reindex();
    RequireSound(FindProblems(connection(), m_shape.get()));
}

void Table::Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
                 char const* encoding)
{
    Schema::Lock const lock = Enter();
    WriteDump(connection(), m_shape.get(), data, {location.get(), dumpType, encoding}, {format, os});
}

void Table::LoadDump(smart_ptr<I_Location> dump, uint8_t dumpType, char const* encoding)
{
    Schema::Lock const lock = Enter();
    LoadRecords({dump.get(), dumpType, encoding}, connection(), *m_shape);
}

} // namespace kernel::sqlite
