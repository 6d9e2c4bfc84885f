#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Interfaces/KernelEnums.h"

namespace xeb {

class DTFormat;
class I_IndexStyle;
class I_KeyValue;
class I_Link;
class I_Location;
class I_OStream;
class I_Table;
class I_Type;

/// One database of a kernel. Its SQL side is `wsql::I_SqlDatabase`, reached through `QueryInterface`.
///
/// These rules hold for a database and for everything reached through it:
/// - A failure is thrown as an `xException` and leaves the database as it was. What the kernel does not offer
///   is refused with an `xFeatureError`.
/// - Indexes start at 1. A lookup that finds nothing gives null; names are compared without regard to case.
/// - A table, field, link, key-value or type keeps its database alive, and is the same object each time it is
///   looked up. Once it is dropped, or its database closed, its members throw.
/// - An array that a member returns by plain pointer belongs to the callee and lives as long as it does. Its
///   items are those of the time of the call; read them before the schema changes.
/// - Any thread may call; the calls on one database run one after another.
class WSHARED_API I_Database : public I_Unknown {
public:
    /// A number for the application's own use, kept in the file.
    virtual uint16_t get_SchemaVersion() const = 0;
    virtual void put_SchemaVersion(uint16_t version) = 0;

    virtual uint32_t get_IndexCount() const = 0;
    virtual uint32_t get_KeyValueCount() const = 0;
    virtual uint32_t get_LinkCount() const = 0;
    virtual uint32_t get_TableCount() const = 0;
    virtual uint32_t get_TypeCount() const = 0;

    /// The character between the parts of a structured key that is given as one text.
    virtual char16_t get_KeyDelimiter() const = 0;
    virtual void put_KeyDelimiter(char16_t delimiter) = 0;

    /// How this database's dates and times are written and read as text. Valid while the database lives; the
    /// members below change it.
    virtual DTFormat const* get_DTFormat() const = 0;
    virtual EDateFormat get_DateFormat() const = 0;
    virtual void put_DateFormat(EDateFormat format) = 0;
    virtual char16_t get_DateSep() const = 0;
    virtual void put_DateSep(char16_t separator) = 0;
    virtual char16_t get_TimeSep() const = 0;
    virtual void put_TimeSep(char16_t separator) = 0;

    /// The bound that decides which of the two centuries completes a year written with two digits.
    virtual uint16_t get_CenturyBound() const = 0;
    virtual void put_CenturyBound(uint16_t bound) = 0;
    virtual uint32_t get_Century1() const = 0;
    virtual void put_Century1(uint32_t century) = 0;
    virtual uint32_t get_Century2() const = 0;
    virtual void put_Century2(uint32_t century) = 0;

    /// Whether the database's files are there.
    virtual bool get_Exists() const = 0;
    virtual bool get_IsOpen() const = 0;
    virtual bool get_IsReadOnly() const = 0;
    virtual void put_IsReadOnly(bool readOnly) = 0;
    /// Whether the database lies on a server.
    virtual bool get_IsRemote() const = 0;

    /// Where the files are or will be made. It can be set only while the database is closed.
    virtual smart_ptr<I_Location> get_Location() const = 0;
    virtual void put_Location(smart_ptr<I_Location> location) = 0;
    /// How the database is split into files.
    virtual DbMode get_Mode() const = 0;
    virtual void put_Mode(DbMode mode) = 0;
    /// The file name of the location, with its extension.
    virtual String const& get_Name() const = 0;
    /// The folder of the rollback journal.
    virtual smart_ptr<I_Location> get_RbJournalFolder() const = 0;
    virtual void put_RbJournalFolder(smart_ptr<I_Location> folder) = 0;
    /// The unit, in bytes, by which the files grow.
    virtual uint32_t get_SegmentSize() const = 0;
    virtual void put_SegmentSize(uint32_t size) = 0;
    /// In bytes.
    virtual uint64_t get_Size() const = 0;
    /// Whether changes go through a rollback journal on disk.
    virtual bool get_Journaled() const = 0;
    virtual void put_Journaled(bool journaled) = 0;
    /// Whether statistics are collected.
    virtual bool get_IsMonitored() const = 0;
    virtual void put_IsMonitored(bool monitored) = 0;

    /// Whether opening this closed database will roll back a change that was cut short.
    virtual bool CheckRollback() = 0;
    /// Makes the files and opens them. Refuses a location that is taken.
    virtual void Create() = 0;
    /// Opens files that exist.
    virtual void Open() = 0;
    /// Does nothing to a closed database.
    virtual void Close() = 0;
    /// Makes every completed change durable.
    virtual void Flush() = 0;
    /// Closes the database and removes its files.
    virtual void ThrowOut() = 0;

    /// Makes a copy, with or without the records, at a location that is not taken.
    virtual void CloneDB(smart_ptr<I_Location> location, bool loadRecords) = 0;
    /// Copies into `target`, which is empty or has not been created yet.
    virtual void CloneDB(smart_ptr<I_Database> target, bool loadRecords) = 0;

    virtual ArrayOfPtrs<I_IndexStyle*> const* get_IndexStyles() const = 0;
    /// The key-values of the database itself; those of a table or link are reached through their owner.
    virtual smart_ptr<I_KeyValue> get_KeyValue(String const& name) const = 0;
    virtual ArrayOfPtrs<I_KeyValue*> const* get_KeyValues() const = 0;
    virtual smart_ptr<I_Link> get_Link(String const& name) const = 0;
    virtual ArrayOfPtrs<I_Link*> const* get_Links() const = 0;
    virtual smart_ptr<I_Table> get_Table(String const& name) const = 0;
    virtual ArrayOfPtrs<I_Table*> const* get_Tables() const = 0;
    virtual smart_ptr<I_Type> get_Type(uint32_t index) const = 0;
    virtual smart_ptr<I_Type> get_Type(String const& name) const = 0;
    virtual ArrayOfPtrs<I_Type*> const* get_Types() const = 0;

    /// Makes a key-value with keys of text. `options` holds `KeyValueOptions`.
    virtual smart_ptr<I_KeyValue> CreateKeyValue(String const& name, uint64_t options) = 0;
    /// Makes a key-value whose keys have parts: `keyStructure` lists their type names, separated by commas.
    virtual smart_ptr<I_KeyValue> CreateKeyValue(String const& name, String const& keyStructure, uint64_t options) = 0;
    /// The same, with the parts' type codes.
    virtual smart_ptr<I_KeyValue> CreateKeyValue(String const& name, smart_ptr<ArrayOfSimples<uint32_t>> keyStructure,
                                                 uint64_t options) = 0;
    virtual void DropKeyValue(smart_ptr<I_KeyValue> keyValue) = 0;
    /// Removes the relation and keeps the fields and their values.
    virtual void DropLink(smart_ptr<I_Link> link) = 0;
    /// Makes a table without fields.
    virtual smart_ptr<I_Table> CreateTable(String const& name, ETableKind kind = ETableKind::kTblPermanent,
                                           EStorageType storage = EStorageType::kStorage_Default,
                                           uint32_t tableStructure = kDefaultTableStructure) = 0;
    virtual void DropTable(smart_ptr<I_Table> table) = 0;
    /// A type of the enumerated category also answers `I_Type_Enumerated`.
    virtual smart_ptr<I_Type> CreateType(String const& name, TYPE_CATEGORY category) = 0;
    virtual void DropType(smart_ptr<I_Type> type) = 0;

    /// Gives unused room back. RecIDs stay as they are.
    virtual void Compact() = 0;
    /// Brings the parts of each table together. RecIDs stay as they are.
    virtual void Defragment() = 0;
    /// Checks the database, writes what it finds to `report` (which may be null) and tells whether it is sound.
    virtual bool Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level) = 0;
    virtual void Reindex() = 0;
    /// Mends what can be mended, and throws if damage remains.
    virtual void Repair() = 0;

    /// Writes the database to a text file of a `DumpType`; `format` lays the text out for reading.
    virtual void Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
                      char const* encoding) = 0;
    /// Makes a new database, at a location that is not taken, from a dump. This database does not change.
    virtual void LoadDump(smart_ptr<I_Location> dump, smart_ptr<I_Location> newDatabase, uint8_t dumpType,
                          char const* encoding) = 0;

    /// The RecID of the record last added to any table; 0 before the first.
    virtual uint32_t get_LastInsertedRecID() const = 0;

    ~I_Database() override;
};

} // namespace xeb
