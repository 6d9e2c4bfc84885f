/*
 * Takes one SQLite database, in a file or in memory, through its life: creating, opening,
 * configuring, copying, maintaining, closing and removing it. Create and Open both go through
 * Connect, which sets up the connection in m_schema that the other methods then use. Options are
 * held in the settings and also stored in the database's catalogue, so that the next opening finds
 * them. An option given before the database exists waits in the object until Create writes it.
 * Methods call one another while they hold the database's lock, so the same thread must be able to
 * take that lock again.
 */
#include "kernel/sqlite/Database.h"

#include "XEB/publ/Services/DatabaseManager.h"
#include "XEB/publ/Threads/StEngineLock.h"
#include "XEB/publ/Util_classes/FileNames.h"
#include "kernel/sqlite/Dump.h"
#include "kernel/sqlite/Files.h"
#include "kernel/sqlite/Maintenance.h"
#include "kernel/sqlite/Records.h"

#include <bit>
#include <filesystem>

// The manager calls databases while it holds the engine lock. So whatever registers or unregisters a database takes
// that lock before the database's own.

namespace kernel::sqlite {
namespace {

using FileState = Connection::FileState;

constexpr uint32_t kMinPageSize = 512;
constexpr uint32_t kMaxPageSize = 65536;

// Incremented before use, so the first database gets 1 and the count does not start by giving out
// 0.
constinit std::atomic<uint64_t> gLastReference = 0;

DatabaseManager& Manager()
{
    return *DatabaseManager::get_DatabaseManager();
}

// Tells whether a clone may be written here. The catalogue's table and the counter table do not
// count as content, so a database that has just been created passes. Types are asked for
// separately, because the query leaves out the catalogue's own table and would not notice entries
// in it.
bool IsEmpty(Connection& connection, Catalogue const& catalogue)
{
    return catalogue.Owned(Catalogue::kDatabase, Catalogue::Kind::kType).empty() &&
           !connection
                .Prepare("SELECT 1 FROM main.sqlite_master WHERE name NOT IN (?, ?)",
                         {Catalogue::kTableName, kCounterTable})
                .Step();
}

} // namespace

Database::Database(EStorageType storage)
    : m_reference(++gLastReference), m_isInMemory(storage == EStorageType::kStorage_RAM)
{
    // An enum can carry a number outside its named values, so the range is checked. The
    // initialisers have run by then, and a refused storage type still uses up a reference number.
    if (storage < EStorageType::kStorage_Default || storage > EStorageType::kStorage_RAM)
        Refuse("the storage type " + std::to_string(static_cast<int>(storage)));
}

Database::~Database()
{
    Close();
}

Settings Database::CurrentSettings() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_schema.settings();
}

// The change is made on a copy, which replaces the live settings only after it has been stored. If
// the change or the storing throws, the settings in use stay as they were.
void Database::Configure(std::function<void(Settings&)> const& change)
{
    Schema::Lock const lock = m_schema.Hold();
    Settings settings = m_schema.settings();
    change(settings);
    // A database that cannot be written has the setting until it is opened again.
    if (m_schema.get_IsOpen() && !get_IsReadOnly())
        m_schema.Edit([&] { settings.Store(m_schema.catalogue()); });
    m_schema.settings() = settings;
}

uint16_t Database::get_SchemaVersion() const
{
    // SQLite's user_version has 32 bits and this interface 16, so a version written by another
    // program is cut: 65537 reads as 1.
    Schema::Lock const lock = m_schema.Hold();
    return m_schema.get_IsOpen() ? static_cast<uint16_t>(m_schema.connection().Integer("PRAGMA main.user_version"))
                                 : m_schemaVersion;
}

void Database::put_SchemaVersion(uint16_t version)
{
    Schema::Lock const lock = m_schema.Hold();
    // Without a database the version is only remembered, and Connect writes it when Create runs.
    // The member is set after the statement, so a failed write leaves the old value.
    if (m_schema.get_IsOpen() || get_Exists())
        m_schema.connection().Execute("PRAGMA main.user_version = " + std::to_string(version));
    m_schemaVersion = version;
}

void Database::put_KeyDelimiter(char16_t delimiter)
{
    Configure([&](Settings& settings) { settings.keyDelimiter = delimiter; });
}

void Database::put_DateFormat(EDateFormat format)
{
    // A format without a field order could not be used to read or write dates, so it is refused
    // before it reaches the stored settings.
    if (GetDateFieldOrder(format).empty())
        Fail<xDBError>(std::to_string(static_cast<int>(format)) + " is not a date format.");
    Configure([&](Settings& settings) { settings.format.dateOrder = format; });
}

void Database::put_DateSep(char16_t separator)
{
    Configure([&](Settings& settings) { settings.format.dateSeparator = separator; });
}

void Database::put_TimeSep(char16_t separator)
{
    Configure([&](Settings& settings) { settings.format.timeSeparator = separator; });
}

void Database::put_CenturyBound(uint16_t bound)
{
    Configure([&](Settings& settings) { settings.format.centuryBoundary = bound; });
}

// Century1 belongs to the two-digit years above the century boundary, and Century2 to those up to
// it.
uint32_t Database::get_Century1() const
{
    return static_cast<uint32_t>(CurrentSettings().format.centuryAboveBoundary);
}

void Database::put_Century1(uint32_t century)
{
    // The settings hold the century signed. The casts here and in the getter undo each other, so
    // each 32-bit value comes back as it was given.
    Configure([&](Settings& settings) { settings.format.centuryAboveBoundary = static_cast<int32_t>(century); });
}

uint32_t Database::get_Century2() const
{
    return static_cast<uint32_t>(CurrentSettings().format.centuryUpToBoundary);
}

void Database::put_Century2(uint32_t century)
{
    Configure([&](Settings& settings) { settings.format.centuryUpToBoundary = static_cast<int32_t>(century); });
}

bool Database::get_Exists() const
{
    Schema::Lock const lock = m_schema.Hold();
    // An open database exists whatever its location says, which is how one in memory can exist at
    // all. The tests below go from left to right, so PathOf is not reached without a location or
    // with an empty path.
    if (m_schema.get_IsOpen())
        return true;
    return !m_isInMemory && m_location && !m_location->get_Path().isEmpty() && FileExists(PathOf(m_location.get()));
}

bool Database::get_IsOpen() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_schema.get_IsOpen();
}

bool Database::get_IsReadOnly() const
{
    Schema::Lock const lock = m_schema.Hold();
    // Two causes are joined here: the caller's own wish, and a connection that cannot write.
    // Clearing the first does not lift the second.
    return m_isReadOnly || (m_schema.get_IsOpen() && m_schema.connection().get_IsWriteProtected());
}

// On a closed database this only records the wish, and Connect applies it at the next opening. On
// an open one the flag changes last, so a refusal or a failed statement leaves it alone.
void Database::put_IsReadOnly(bool readOnly)
{
    Schema::Lock const lock = m_schema.Hold();
    if (m_schema.get_IsOpen()) {
        if (!readOnly && m_schema.connection().get_IsWriteProtected())
            throw xOSFileError(ErrorCode::kFileReadOnly, m_path);
        // With query_only, SQLite itself turns away statements that change data, including those
        // that do not pass through RequireWritable.
        m_schema.connection().Execute(readOnly ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF");
    }
    m_isReadOnly = readOnly;
}

void Database::RequireWritable() const
{
    if (get_IsReadOnly())
        Fail<xDBError>("The database is read-only.");
}

smart_ptr<I_Location> Database::get_Location() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_location ? m_location->Clone() : nullptr;
}

void Database::put_Location(smart_ptr<I_Location> location)
{
    Schema::Lock const lock = m_schema.Hold();
    if (m_schema.get_IsOpen())
        Fail<xDBError>("An open database cannot be given another location.");
    // A clone is kept, and get_Location gives out a clone as well, so callers do not share the
    // object that says where the file is. A null location clears the name too.
    m_location = location ? location->Clone() : nullptr;
    m_name = location ? ExtractNameFromFullPath(location->get_Path().c_str()) : u"";
}

void Database::put_Mode(DbMode mode)
{
    if (mode != get_Mode())
        Refuse("databases in several files");
}

smart_ptr<I_Location> Database::get_RbJournalFolder() const
{
    smart_ptr<I_Location> const location = get_Location();
    return location ? location->get_ParentDirectory() : nullptr;
}

// SQLite puts the rollback journal beside its database, so the one folder accepted is the one
// already in use. Nothing is stored, and a null folder is let through.
void Database::put_RbJournalFolder(smart_ptr<I_Location> folder)
{
    // Appending an empty part gives both spellings a final separator: "/data/db" and "/data/db/"
    // each become "/data/db/". The comparison is of text alone, so a symbolic link to the same
    // folder counts as another folder.
    auto const normal = [](std::filesystem::path const& path) { return (path / "").lexically_normal(); };
    smart_ptr<I_Location> const location = get_Location();
    if (folder && (!location ||
                   normal(PathOf(folder.get())) != normal(std::filesystem::path(PathOf(location.get())).parent_path())))
        Refuse("a journal in another folder than its database");
}

uint32_t Database::get_SegmentSize() const
{
    Schema::Lock const lock = m_schema.Hold();
    return m_schema.get_IsOpen() ? m_schema.connection().get_PageSize() : m_pageSize;
}

void Database::put_SegmentSize(uint32_t size)
{
    // Zero has no bit set and fails the first test. 3000 fails it too, having several bits, while
    // 256 passes it and fails the second.
    if (!std::has_single_bit(size) || size < kMinPageSize || size > kMaxPageSize)
        Fail<xDBError>("A segment size is a power of two from 512 to 65536.");

    Schema::Lock const lock = m_schema.Hold();
    // Before the database exists, the size is just kept for Create. An open database that already
    // has this size skips the costly rewrite.
    if (get_Exists() && (!m_schema.get_IsOpen() || size != get_SegmentSize())) {
        if (m_isInMemory)
            Refuse("another segment size for a database in memory that is open");
        RequireWritable();
        Vacuum(m_schema.connection(), m_path, size);
        // SQLite can pass over a page size without reporting an error, so the size is read back
        // before it is remembered.
        if (size != get_SegmentSize())
            Fail<xDBError>("The segment size of this database cannot be changed.");
    }
    m_pageSize = size;
}

uint64_t Database::get_Size() const
{
    Schema::Lock const lock = m_schema.Hold();
    // The page count is widened to 64 bits before the multiplication, so large databases do not
    // overflow. For example, 10 pages of 4096 bytes give 40960.
    if (m_schema.get_IsOpen())
        return static_cast<uint64_t>(m_schema.connection().Integer("PRAGMA main.page_count")) * get_SegmentSize();
    return get_Exists() ? SizeOfFile(PathOf(m_location.get())) : 0;
}

void Database::put_Journaled(bool journaled)
{
    Schema::Lock const lock = m_schema.Hold();
    // This comes before the comparison with the present value, so within a transaction even a call
    // that would change nothing fails.
    if (m_schema.get_IsOpen() && m_schema.connection().get_InTransaction())
        Fail<xTransactionStateError>("The journal cannot be changed within a transaction.");
    if (journaled == get_Journaled())
        return;
    Configure([&](Settings& settings) { settings.isJournaled = journaled; });
    if (m_schema.get_IsOpen())
        ApplyJournalMode();
}

void Database::ApplyJournalMode()
{
    // Never none at all: a command that fails must still be undone.
    m_schema.connection().Execute(get_Journaled() ? "PRAGMA main.journal_mode = DELETE"
                                                  : "PRAGMA main.journal_mode = MEMORY");
}

void Database::put_IsMonitored(bool monitored)
{
    if (monitored)
        Refuse("monitoring");
}

bool Database::CheckRollback()
{
    Schema::Lock const lock = m_schema.Hold();
    // Probing is for a closed file only. get_Exists stands before it and ensures that there is a
    // location to take the path from.
    return !m_schema.get_IsOpen() && get_Exists() &&
           Connection::Probe(PathOf(m_location.get())) == FileState::kNeedsRollback;
}

void Database::Create()
{
    StEngineLock const engineLock;
    Schema::Lock const lock = m_schema.Hold();
    if (m_schema.get_IsOpen())
        Fail<xDBError>("The database exists and is open.");
    RequireWritable();

    m_path = m_isInMemory ? "" : PathOf(m_location.get());
    if (m_isInMemory)
        return Connect(true);
    // This stands outside the try block, so that its own failure removes nothing. Once it has
    // succeeded the file is ours, and a failed Connect takes it away again.
    CreateNewFile(m_path);
    try {
        Connect(true);
    } catch (...) {
        RemoveDatabaseFiles(m_path);
        throw;
    }
}

void Database::Open()
{
    StEngineLock const engineLock;
    Schema::Lock const lock = m_schema.Hold();
    // Opening twice does no harm, whereas Create fails on an open database, since its caller
    // expects a new one.
    if (m_schema.get_IsOpen())
        return;
    if (m_isInMemory)
        Fail<xDBError>("A database in memory can only be created.");

    m_path = PathOf(m_location.get());
    if (!FileExists(m_path))
        throw xOSFileError(ErrorCode::kFileNotFound, m_path);
    Connect(false);
}

// Both callers hold the engine lock and the database's lock and have set m_path. Registration
// comes last, so the manager does not get a database that is half set up, and a failure before it
// needs only the schema closed.
void Database::Connect(bool isNew)
{
    m_schema.Open(std::make_unique<Connection>(m_isInMemory ? Connection::kInMemory : m_path));
    try {
        if (isNew) {
            // SQLite fixes the page size when the first content is written, so this must come
            // before the Edit below.
            m_schema.connection().Execute("PRAGMA page_size = " + std::to_string(m_pageSize));
            m_schema.Edit([&] {
                m_schema.settings().Store(m_schema.catalogue());
                put_SchemaVersion(m_schemaVersion);
            });
        }
        AdoptStoredSettings();
        // Applied after the settings have been read, because the option given by the caller is not
        // among those stored in the catalogue.
        if (m_isReadOnly)
            put_IsReadOnly(true);
        Manager().RegisterDatabase(this);
    } catch (...) {
        m_schema.Close();
        throw;
    }
}

void Database::AdoptStoredSettings()
{
    try {
        m_schema.Enter();
    } catch (xVolumeError const&) {
        // A damaged database opens all the same, so that it can be diagnosed.
        return;
    }
    m_schema.settings().Load(m_schema.catalogue());
    // DELETE is what SQLite uses by default for a file, so on a new connection only the journal in
    // memory has to be asked for.
    if (!get_Journaled())
        ApplyJournalMode();
}

void Database::Close()
{
    StEngineLock const engineLock;
    Schema::Lock const lock = m_schema.Hold();
    if (!m_schema.get_IsOpen())
        return;
    // The reverse of Connect: the manager lets go of the database while it is still open.
    Manager().UnRegisterDatabase(this);
    m_schema.Close();
}

void Database::Flush()
{
    // SQLite has synced every change as it was committed.
    Schema::Lock const lock = m_schema.Hold();
    if (m_schema.get_IsOpen())
        m_schema.connection().FlushCache();
}

void Database::ThrowOut()
{
    StEngineLock const engineLock;
    Schema::Lock const lock = m_schema.Hold();
    RequireWritable();
    // Chosen before Close, while it is still known whether the database is open. It is empty for
    // one in memory and for one without a file, and then closing is all there is to do.
    std::string const path = m_schema.get_IsOpen() ? m_path : get_Exists() ? PathOf(m_location.get()) : "";
    Close();
    if (path.empty())
        return;
    // The location may name a file of some other kind, which must not be deleted. By now the
    // database is closed, and it stays so after this failure.
    if (Connection::Probe(path) == FileState::kOther)
        Fail<xDBError>(path + " is not a database.");
    RemoveDatabaseFiles(path);
}

void Database::CloneDB(smart_ptr<I_Location> location, bool loadRecords)
{
    auto const copy = make_smart<Database>(EStorageType::kStorage_Disk);
    copy->put_Location(location);
    if (copy->get_Exists())
        Fail<xOSFileError>(PathOf(location.get()) + " is there already.");
    CloneDB(smart_ptr<I_Database>(copy), loadRecords);
}

void Database::CloneDB(smart_ptr<I_Database> target, bool loadRecords)
{
    // The cast gives null for a null target as well as for a database of another class, so one
    // test covers both.
    auto* const other = dynamic_cast<Database*>(target.get());
    if (!other || other == this)
        Fail<xDBError>("The target of a clone must be another database of this kernel.");

    // With the engine lock, two clones in opposite directions cannot wait for each other.
    StEngineLock const engineLock;
    Schema::Lock const lock = m_schema.EnterFresh();
    Schema::Lock const targetLock = other->m_schema.Hold();
    // A target that was there before belongs to the caller: it is opened if need be, and it is not
    // removed when the copy fails.
    if (other->get_Exists()) {
        other->Open();
        return CopyTo(*other, loadRecords);
    }

    // The target does not exist yet, so this only sets the size for Create. A source with pages of
    // 8192 bytes gets a copy with the same, also in memory, where CopyTo insists on it.
    other->put_SegmentSize(get_SegmentSize());
    other->Create();
    try {
        CopyTo(*other, loadRecords);
    } catch (...) {
        // Removes the file made above rather than only closing it, so no partial copy is left
        // behind.
        other->ThrowOut();
        throw;
    }
}

void Database::CopyTo(Database& target, bool loadRecords)
{
    target.m_schema.EnterFresh();
    target.RequireWritable();
    Connection& destination = target.m_schema.connection();
    if (!IsEmpty(destination, target.m_schema.catalogue()))
        Fail<xDBError>("The target of a clone must be empty.");
    // SQLite cannot give a database in memory other pages once it has any.
    if (target.m_isInMemory && target.get_SegmentSize() != get_SegmentSize())
        Refuse("copies into a database in memory with another segment size");

    if (loadRecords)
        m_schema.connection().CopyTo(destination);
    else
        CopyStructure(m_schema.connection(), destination);
    // The content was replaced underneath the target's schema, so what it knew is dropped before
    // the settings are read from the copied catalogue.
    target.m_schema.Invalidate();
    target.AdoptStoredSettings();
}

bool Database::HasContent() const
{
    return m_schema.get_IsOpen() || !m_isInMemory;
}

void Database::Compact()
{
    Schema::Lock const lock = m_schema.Hold();
    RequireWritable();
    if (HasContent())
        Vacuum(m_schema.connection(), m_path);
}

bool Database::Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level)
{
    Schema::Lock lock = m_schema.Hold();
    Problems const problems = HasContent() ? FindProblems(m_schema.connection(), nullptr) : Problems();
    // Writing the report needs only the problems already gathered, so the database is not held
    // during output that may be slow.
    lock.unlock();
    return Report(problems, report.get(), level);
}

void Database::Reindex()
{
    Schema::Lock const lock = m_schema.Hold();
    if (HasContent())
        m_schema.connection().Execute("REINDEX");
}

void Database::Repair()
{
    // Held over both steps, so that the check sees the database as the rebuilt indexes left it.
    // Damage outside the indexes is not mended here but passed to RequireSound.
    Schema::Lock const lock = m_schema.Hold();
    Reindex();
    if (HasContent())
        RequireSound(FindProblems(m_schema.connection(), nullptr));
}

void Database::Dump(smart_ptr<I_Location> location, uint8_t dumpType, EDumpData data, bool format, OS_Type os,
                    char const* encoding)
{
    Schema::Lock const lock = m_schema.Hold();
    WriteDump(m_schema.connection(), nullptr, data, {location.get(), dumpType, encoding}, {format, os});
}

void Database::LoadDump(smart_ptr<I_Location> dump, smart_ptr<I_Location> newDatabase, uint8_t dumpType,
                        char const* encoding)
{
    // Works on the file that newDatabase names and touches no member of this object, hence no
    // lock.
    LoadDatabase({dump.get(), dumpType, encoding}, PathOf(newDatabase.get()));
}

uint32_t Database::get_LastInsertedRecID() const
{
    Schema::Lock const lock = m_schema.Hold();
    int64_t const rowId = m_schema.get_IsOpen() ? m_schema.connection().get_LastRowId() : 0;
    // Rowid 0 is SQLite's answer before any insertion on the connection. It is returned as 0
    // without going through ToRecID, and so is the answer for a closed database.
    return rowId == 0 ? 0 : ToRecID(rowId);
}

} // namespace kernel::sqlite
