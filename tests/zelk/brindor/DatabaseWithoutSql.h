/*
 * Wraps a kernel database so that callers get the same data and settings while the object itself
 * offers no way to the wider interfaces of the real one. A call goes straight to the single
 * wrapped pointer, with no checks, caching or locking on the way, so its result, its side effects
 * and whatever it throws are those of the wrapped database. Objects that come back, such as tables
 * and links, are passed on as they are, not wrapped in turn. The forwarding class leaves reference
 * counting to the `RefCounted` alias at the end, which is the type to instantiate.
 */
#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_IndexStyle.h"
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Storage/I_OStream.h"

#include <utility>

namespace xeb::test {

/// A kernel database without an SQL side: it hands every member of `I_Database` to a real one, and answers
/// `QueryInterface` only for `I_Database` itself.
class DatabaseWithoutSqlBase : public I_Database {
public:
    // Takes a share in the ownership of `database`, which therefore lives at least as long as this
    // wrapper. The pointer must not be null, because the forwarders dereference it without a test.
    explicit DatabaseWithoutSqlBase(smart_ptr<I_Database> database) : m_database(std::move(database)) {}

    // Settings are read anew on each call and no copy is kept here, so a change made directly on
    // the wrapped database shows through the wrapper at once.
    uint16_t get_SchemaVersion() const override { return m_database->get_SchemaVersion(); }
    void put_SchemaVersion(uint16_t version) override { m_database->put_SchemaVersion(version); }
    uint32_t get_IndexCount() const override { return m_database->get_IndexCount(); }
    uint32_t get_KeyValueCount() const override { return m_database->get_KeyValueCount(); }
    uint32_t get_LinkCount() const override { return m_database->get_LinkCount(); }
    uint32_t get_TableCount() const override { return m_database->get_TableCount(); }
    uint32_t get_TypeCount() const override { return m_database->get_TypeCount(); }
    char16_t get_KeyDelimiter() const override { return m_database->get_KeyDelimiter(); }
    void put_KeyDelimiter(char16_t delimiter) override { m_database->put_KeyDelimiter(delimiter); }
    // The raw pointer is the one that the wrapped database gives out. The wrapper neither copies
    // nor owns the format, so how long it stays valid is up to that database.
    DTFormat const* get_DTFormat() const override { return m_database->get_DTFormat(); }
    EDateFormat get_DateFormat() const override { return m_database->get_DateFormat(); }
    void put_DateFormat(EDateFormat format) override { m_database->put_DateFormat(format); }
    char16_t get_DateSep() const override { return m_database->get_DateSep(); }
    void put_DateSep(char16_t separator) override { m_database->put_DateSep(separator); }
    char16_t get_TimeSep() const override { return m_database->get_TimeSep(); }
    void put_TimeSep(char16_t separator) override { m_database->put_TimeSep(separator); }
    uint16_t get_CenturyBound() const override { return m_database->get_CenturyBound(); }
    void put_CenturyBound(uint16_t bound) override { m_database->put_CenturyBound(bound); }
    uint32_t get_Century1() const override { return m_database->get_Century1(); }
    void put_Century1(uint32_t century) override { m_database->put_Century1(century); }
    uint32_t get_Century2() const override { return m_database->get_Century2(); }
    void put_Century2(uint32_t century) override { m_database->put_Century2(century); }
    bool get_Exists() const override { return m_database->get_Exists(); }
    bool get_IsOpen() const override { return m_database->get_IsOpen(); }
    bool get_IsReadOnly() const override { return m_database->get_IsReadOnly(); }
    void put_IsReadOnly(bool readOnly) override { m_database->put_IsReadOnly(readOnly); }
    bool get_IsRemote() const override { return m_database->get_IsRemote(); }
    smart_ptr<I_Location> get_Location() const override { return m_database->get_Location(); }
    // Smart pointers arrive by value and are moved on, here and in the other members that take
    // one. The reference is handed over without an extra increment and decrement, and the
    // parameter must not be used after the call.
    void put_Location(smart_ptr<I_Location> location) override { m_database->put_Location(std::move(location)); }
    DbMode get_Mode() const override { return m_database->get_Mode(); }
    void put_Mode(DbMode mode) override { m_database->put_Mode(mode); }
    // Returns the wrapped database's own reference. Returning a local copy by reference instead
    // would leave callers with a dangling name.
    String const& get_Name() const override { return m_database->get_Name(); }
    smart_ptr<I_Location> get_RbJournalFolder() const override { return m_database->get_RbJournalFolder(); }
    void put_RbJournalFolder(smart_ptr<I_Location> folder) override
    {
        m_database->put_RbJournalFolder(std::move(folder));
    }
    uint32_t get_SegmentSize() const override { return m_database->get_SegmentSize(); }
    void put_SegmentSize(uint32_t size) override { m_database->put_SegmentSize(size); }
    uint64_t get_Size() const override { return m_database->get_Size(); }
    bool get_Journaled() const override { return m_database->get_Journaled(); }
    void put_Journaled(bool journaled) override { m_database->put_Journaled(journaled); }
    bool get_IsMonitored() const override { return m_database->get_IsMonitored(); }
    void put_IsMonitored(bool monitored) override { m_database->put_IsMonitored(monitored); }
    bool CheckRollback() override { return m_database->CheckRollback(); }
    // The wrapper has no open or closed state of its own: after `Create`, `Open` or `Close`,
    // `get_IsOpen` reports what the wrapped database says. Destroying the wrapper does not call
    // `Close`; it just releases its pointer.
    void Create() override { m_database->Create(); }
    void Open() override { m_database->Open(); }
    void Close() override { m_database->Close(); }
    void Flush() override { m_database->Flush(); }
    void ThrowOut() override { m_database->ThrowOut(); }
    // Moving keeps the static type of the argument, so a location selects the location overload of
    // the wrapped database, and a database selects the one below.
    void CloneDB(smart_ptr<I_Location> location, bool loadRecords) override
    {
        m_database->CloneDB(std::move(location), loadRecords);
    }
    // The target is passed on as it came. If it is itself a `DatabaseWithoutSql`, the wrapped
    // database receives that wrapper and can reach it through `I_Database` alone.
    void CloneDB(smart_ptr<I_Database> target, bool loadRecords) override
    {
        m_database->CloneDB(std::move(target), loadRecords);
    }
    // The array and the elements in it belong to the wrapped database's side; a null result, if
    // there is one, is passed on too.
    ArrayOfPtrs<I_IndexStyle*> const* get_IndexStyles() const override { return m_database->get_IndexStyles(); }
    smart_ptr<I_KeyValue> get_KeyValue(String const& name) const override { return m_database->get_KeyValue(name); }
    ArrayOfPtrs<I_KeyValue*> const* get_KeyValues() const override { return m_database->get_KeyValues(); }
    smart_ptr<I_Link> get_Link(String const& name) const override { return m_database->get_Link(name); }
    ArrayOfPtrs<I_Link*> const* get_Links() const override { return m_database->get_Links(); }
    // The table is the real database's object, so the narrowing of interfaces covers the database
    // object alone and not what is reached through it.
    smart_ptr<I_Table> get_Table(String const& name) const override { return m_database->get_Table(name); }
    ArrayOfPtrs<I_Table*> const* get_Tables() const override { return m_database->get_Tables(); }
    // Both overloads of `get_Type` are declared here, because declaring one in a derived class
    // hides the inherited others from calls made on that class.
    smart_ptr<I_Type> get_Type(uint32_t index) const override { return m_database->get_Type(index); }
    smart_ptr<I_Type> get_Type(String const& name) const override { return m_database->get_Type(name); }
    ArrayOfPtrs<I_Type*> const* get_Types() const override { return m_database->get_Types(); }
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) override
    {
        return m_database->CreateKeyValue(name, options);
    }
    // The three overloads differ in the key structure: none, text, or an array of numbers. Each
    // forwards to its counterpart with the same parameter types, so no conversion between the
    // forms happens here.
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, String const& keyStructure, uint64_t options) override
    {
        return m_database->CreateKeyValue(name, keyStructure, options);
    }
    smart_ptr<I_KeyValue> CreateKeyValue(String const& name, smart_ptr<ArrayOfSimples<uint32_t>> keyStructure,
                                         uint64_t options) override
    {
        return m_database->CreateKeyValue(name, std::move(keyStructure), options);
    }
    void DropKeyValue(smart_ptr<I_KeyValue> keyValue) override { m_database->DropKeyValue(std::move(keyValue)); }
    void DropLink(smart_ptr<I_Link> link) override { m_database->DropLink(std::move(link)); }
    smart_ptr<I_Table> CreateTable(String const& name, ETableKind kind, EStorageType storage,
                                   uint32_t tableStructure) override
    {
        return m_database->CreateTable(name, kind, storage, tableStructure);
    }
    void DropTable(smart_ptr<I_Table> table) override { m_database->DropTable(std::move(table)); }
    smart_ptr<I_Type> CreateType(String const& name, TYPE_CATEGORY category) override
    {
        return m_database->CreateType(name, category);
    }
    void DropType(smart_ptr<I_Type> type) override { m_database->DropType(std::move(type)); }
    void Compact() override { m_database->Compact(); }
    void Defragment() override { m_database->Defragment(); }
    bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) override
    {
        return m_database->Diagnose(std::move(report), level);
    }
    void Reindex() override { m_database->Reindex(); }
    void Repair() override { m_database->Repair(); }
    // `encoding` is passed as a bare pointer without a copy, so the caller must keep the text
    // alive until the call returns.
    void Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
              char const* encoding) override
    {
        m_database->Dump(std::move(location), dumpType, data, format, os, encoding);
    }
    // The dump comes first and the new database second. Both have the same type, so swapping them
    // would still compile.
    void LoadDump(smart_ptr<I_Location> dump, smart_ptr<I_Location> newDatabase, uint8_t dumpType,
                  char const* encoding) override
    {
        m_database->LoadDump(std::move(dump), std::move(newDatabase), dumpType, encoding);
    }
    uint32_t get_LastInsertedRecID() const override { return m_database->get_LastInsertedRecID(); }

private:
    // The only state of the wrapper. It is set in the constructor and never reassigned, so all
    // calls reach the same database for the whole life of the wrapper.
    smart_ptr<I_Database> m_database;
};

using DatabaseWithoutSql = RefCounted<DatabaseWithoutSqlBase>;

} // namespace xeb::test
