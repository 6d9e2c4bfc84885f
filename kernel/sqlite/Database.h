/*
 * Declares the database object through which callers reach a SQLite database's options, files,
 * tables and other objects, and SQL. The methods share one Schema, which holds the connection, the
 * settings and the lock. Plain options are answered from a copy of the settings taken under that
 * lock, while a change goes through Configure. A location must be given before a database on disk
 * is created or opened, and it cannot be changed while the database is open. Cursors hold a
 * reference to the database, which in turn lists them by plain pointers.
 */
#pragma once

#include "XEB/publ/Core/I_RemoteProxy.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Interfaces/I_IndexStyle.h"
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Storage/I_Location.h"
#include "kernel/sqlite/Commands.h"
#include "kernel/sqlite/Errors.h"

namespace kernel::sqlite {

/// A database in one SQLite file, or in memory. It is registered with the `DatabaseManager` while it is open.
///
/// A closed database has no tables, links, key-values or types. One in memory exists only while it is open.
class Database final : public RefCounted<I_Database, wsql::I_SqlDatabase, I_RemoteProxy> {
public:
    // RAM is the one storage type that is treated differently; the others accepted all mean a file
    // at the location.
    explicit Database(EStorageType storage);
    ~Database() override;

    // Const, yet it gives a schema that can be changed, since m_schema is mutable. Users take the
    // lock through it before they touch the connection.
    Schema& schema() const { return m_schema; }

    /// What commands have given, for the caller. The database is locked.
    smart_ptr<wsql::I_Cursor> MakeCursor(String const& query, Outcome outcome, wsql::ELockType lock);
    smart_ptr<wsql::QueryResult> MakeResult(String const& query, Outcome outcome, wsql::ELockType lock,
                                            uint16_t options);
    void AddCursor(wsql::I_Cursor* cursor);
    void RemoveCursor(wsql::I_Cursor* cursor);

    uint16_t get_SchemaVersion() const override;
    void put_SchemaVersion(uint16_t version) override;
    uint32_t get_IndexCount() const override;
    uint32_t get_KeyValueCount() const override;
    uint32_t get_LinkCount() const override;
    uint32_t get_TableCount() const override;
    uint32_t get_TypeCount() const override;

    char16_t get_KeyDelimiter() const override { return CurrentSettings().keyDelimiter; }
    void put_KeyDelimiter(char16_t delimiter) override;
    // Points into the live settings rather than into a copy, so a later change of a date option
    // shows through a pointer obtained earlier. It must not be used after the database is gone.
    DTFormat const* get_DTFormat() const override { return &m_schema.settings().format; }
    EDateFormat get_DateFormat() const override { return CurrentSettings().format.dateOrder; }
    void put_DateFormat(EDateFormat format) override;
    char16_t get_DateSep() const override { return CurrentSettings().format.dateSeparator; }
    void put_DateSep(char16_t separator) override;
    char16_t get_TimeSep() const override { return CurrentSettings().format.timeSeparator; }
    void put_TimeSep(char16_t separator) override;
    uint16_t get_CenturyBound() const override { return CurrentSettings().format.centuryBoundary; }
    void put_CenturyBound(uint16_t bound) override;
    uint32_t get_Century1() const override;
    void put_Century1(uint32_t century) override;
    uint32_t get_Century2() const override;
    void put_Century2(uint32_t century) override;

    bool get_Exists() const override;
    bool get_IsOpen() const override;
    bool get_IsReadOnly() const override;
    // Asking for write access fails when the open connection is itself write-protected.
    void put_IsReadOnly(bool readOnly) override;
    bool get_IsRemote() const override { return false; }
    smart_ptr<I_Location> get_Location() const override;
    void put_Location(smart_ptr<I_Location> location) override;
    DbMode get_Mode() const override { return DbMode::kDscDatBlbInd; }
    void put_Mode(DbMode mode) override;
    // Taken from the file name in the location, so it is empty until a location is given, and
    // put_Location changes what an earlier reference reads.
    String const& get_Name() const override { return m_name; }
    smart_ptr<I_Location> get_RbJournalFolder() const override;
    void put_RbJournalFolder(smart_ptr<I_Location> folder) override;
    // A segment is a page of SQLite. While the database is closed, this is the size meant for a
    // new one, not the size in an existing file.
    uint32_t get_SegmentSize() const override;
    void put_SegmentSize(uint32_t size) override;
    uint64_t get_Size() const override;
    // The setting, not the journal mode that SQLite reports. Turned off, it moves the rollback
    // journal into memory, so commands can still be undone but a crash in the middle of a write
    // can damage the file.
    bool get_Journaled() const override { return CurrentSettings().isJournaled; }
    void put_Journaled(bool journaled) override;
    bool get_IsMonitored() const override { return false; }
    void put_IsMonitored(bool monitored) override;

    // True for a closed database whose file still needs a rollback. An open database, one in
    // memory and a missing file all give false.
    bool CheckRollback() override;
    void Create() override;
    void Open() override;
    void Close() override;
    void Flush() override;
    // Closes the database and deletes its files. One that is read-only is refused before anything
    // is closed.
    void ThrowOut() override;
    // Fails when a file is already at the location. The overload below takes an existing target as
    // long as it is empty, and leaves it open.
    void CloneDB(smart_ptr<I_Location> location, bool loadRecords) override;
    void CloneDB(smart_ptr<I_Database> target, bool loadRecords) override;

    ArrayOfPtrs<I_IndexStyle*> const* get_IndexStyles() const override { return &m_noIndexStyles; }
    smart_ptr<I_KeyValue> get_KeyValue(String const& name) const override;
    ArrayOfPtrs<I_KeyValue*> const* get_KeyValues() const override;
    smart_ptr<I_Link> get_Link(String const& name) const override;
    ArrayOfPtrs<I_Link*> const* get_Links() const override;
    smart_ptr<I_Table> get_Table(String const& name) const override;
    ArrayOfPtrs<I_Table*> const* get_Tables() const override;
    smart_ptr<I_Type> get_Type(uint32_t index) const override;
    smart_ptr<I_Type> get_Type(String const& name) const override;
    ArrayOfPtrs<I_Type*> const* get_Types() const override;

    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) override;
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, String const& keyStructure, uint64_t options) override;
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, smart_ptr<ArrayOfSimples<uint32_t>> keyStructure,
                                         uint64_t options) override;
    void DropKeyValue(smart_ptr<I_KeyValue> keyValue) override;
    void DropLink(smart_ptr<I_Link> link) override;
    smart_ptr<I_Table> CreateTable(String const& name, ETableKind kind, EStorageType storage,
                                   uint32_t tableStructure) override;
    void DropTable(smart_ptr<I_Table> table) override;
    smart_ptr<I_Type> CreateType(String const& name, TYPE_CATEGORY category) override;
    void DropType(smart_ptr<I_Type> type) override;

    void Compact() override;
    // Rebuilding the file removes free pages and puts the rest in order at once, so one operation
    // serves for both.
    void Defragment() override { Compact(); }
    bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) override;
    void Reindex() override;
    void Repair() override;
    void Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
              char const* encoding) override;
    // The dump goes into the file that newDatabase names; this database is neither read nor
    // changed.
    void LoadDump(smart_ptr<I_Location> dump, smart_ptr<I_Location> newDatabase, uint8_t dumpType,
                  char const* encoding) override;
    // 0 means that there was no insertion, or that the database is closed.
    uint32_t get_LastInsertedRecID() const override;

    smart_ptr<I_Database> get_Database() const override { return const_cast<Database*>(this); }
    smart_ptr<wsql::I_SqlStatement> CreateStatement(String const& query) override;
    smart_ptr<wsql::I_Cursor> SqlSelect(String const& query, wsql::ECursorLocation, wsql::ELockType lock,
                                        wsql::ECursorDirection, Bindings const& bindings) override;
    uint32_t SqlExecute(String const& query, Bindings const& bindings) override;
    smart_ptr<wsql::QueryResult> SqlQuery(String const& query, wsql::ECursorLocation, wsql::ELockType lock,
                                          wsql::ECursorDirection, Bindings const& bindings) override;
    uint32_t get_CursorCount() const override;
    // A plain pointer, which does not keep the cursor alive.
    wsql::I_Cursor* get_Cursor(uint32_t index) const override;

    /// Unique in the process.
    uint64_t get_RemoteReference() const override { return m_reference; }

private:
    // Must itself satisfy put_SegmentSize, as Connect uses it unchecked: a power of two from 512
    // to 65536.
    static constexpr uint32_t kDefaultPageSize = 4096;

    // Database.cpp: the files and the options.
    Settings CurrentSettings() const;
    // Runs the change on a copy of the settings with the database locked, and stores the result
    // when the database is open and writable.
    void Configure(std::function<void(Settings&)> const& change);
    // Needs the engine lock, then the database's lock, and a path already set. After a failure the
    // database is closed again.
    void Connect(bool isNew);
    // Used after connecting and after a copy into this database, the two moments when the stored
    // settings may differ from those in the object.
    void AdoptStoredSettings();
    // Needs an open connection and no transaction in progress.
    void ApplyJournalMode();
    void RequireWritable() const;
    /// Whether there is anything to maintain: a database in memory that is not open has no content.
    bool HasContent() const;
    // Expects both databases locked and the target open. It does not clean up after a failure;
    // that is left to CloneDB, which knows whether it created the target.
    void CopyTo(Database& target, bool loadRecords);

    // DatabaseObjects.cpp: tables, links, key-values and types.
    /// Locks the database and, when it is open, brings its objects up to date.
    Schema::Lock Survey() const;
    smart_ptr<I_KeyValue> CreateStructuredKeyValue(String const& name, std::vector<uint32_t> const& structure,
                                                   uint64_t options);

    // DatabaseSql.cpp.
    Outcome Run(String const& query, Bindings const& bindings, Rows rows);

    uint64_t m_reference;
    // Fixed at construction. It decides whether there is a path at all, and whether closing loses
    // the content.
    bool m_isInMemory;
    // The object's own clone, null until one is given. It outlasts Close, so the database can be
    // opened again.
    smart_ptr<I_Location> m_location;
    /// The file while the database is open; empty for one in memory.
    std::string m_path;
    String m_name;
    // What the caller asked for, kept over closing and opening. get_IsReadOnly also takes the
    // connection's write protection into account.
    bool m_isReadOnly = false;
    /// For `Create`; afterwards the file has them.
    uint32_t m_pageSize = kDefaultPageSize;
    uint16_t m_schemaVersion = 0;

    // Mutable because const getters also have to lock it. It is given this object while that is
    // still being constructed, when the members declared below do not exist yet.
    mutable Schema m_schema{*this};
    // Not owned: a cursor keeps its database alive, and counted references in both directions
    // would keep the two alive for ever. So a cursor has to be taken out before it is destroyed.
    std::vector<wsql::I_Cursor*> m_cursors;
    ArrayOfPtrs<I_IndexStyle*> m_noIndexStyles;
    // The interface returns pointers to lists, so these must live as long as the object. Being
    // mutable, they can be refilled by getters that are const.
    mutable ArrayOfPtrs<I_KeyValue*> m_keyValueList;
    mutable ArrayOfPtrs<I_Link*> m_linkList;
    mutable ArrayOfPtrs<I_Table*> m_tableList;
    mutable ArrayOfPtrs<I_Type*> m_typeList;
};

} // namespace kernel::sqlite
