/*
 * Wraps one SQLite connection: opens and configures it, keeps compiled statements for reuse, and
 * undoes uncommitted changes through nested savepoints. The methods that run SQL text go through
 * `Prepare`, which lends out a cached statement or has `Compile` make one. Rollbacks reach a
 * single listener in two ways, by SQLite's hook for whole transactions and by the destructor of
 * `Savepoint`, so state kept outside the database can follow them.
 */
#include "kernel/sqlite/Connection.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>

namespace kernel::sqlite {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;
constexpr size_t kMaxPreparedCommands = 256;
constexpr int kOff = 0;
constexpr int kOn = 1;
constexpr int kUnchanged = -1;

int Configure(sqlite3* handle, int option, int value)
{
    int result = kOff;
    sqlite3_db_config(handle, option, value, &result);
    return result;
}

int AuthorizeWithinDatabase(void*, int action, char const* subject, char const*, char const*, char const*)
{
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    if (action == SQLITE_PRAGMA && !Token{subject}.IsOneOf({"user_version", "foreign_keys"}))
        return SQLITE_DENY;
    return SQLITE_OK;
}

} // namespace

void Connection::Closer::operator()(sqlite3* handle) const
{
    // Closing rolls back an open transaction, and the hook must not then call into a `Connection`
    // that is being destroyed. `sqlite3_close_v2` puts off the real closing while a `Query` still
    // holds a statement.
    sqlite3_rollback_hook(handle, nullptr, nullptr);
    sqlite3_close_v2(handle);
}

Connection::Connection(std::string const& path)
{
    sqlite3* handle = nullptr;
    int const flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int const code = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must be closed all the
    // same, so it is owned before the code is looked at.
    m_handle.reset(handle);
    if (code != SQLITE_OK)
        ThrowSqliteError(handle, code);

    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    Configure(handle, SQLITE_DBCONFIG_ENABLE_FKEY, kOn);
    // A quoted name that is not there must be an error, and not a text.
    Configure(handle, SQLITE_DBCONFIG_DQS_DML, kOff);
    Configure(handle, SQLITE_DBCONFIG_DQS_DDL, kOff);
    // With this, SQL could hand SQLite an address to call.
    Configure(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, kOff);
    // The hook keeps the address of this object, which therefore must not be copied or moved. The
    // listener is looked up at each call, so `OnRollback` can replace it without a new hook.
    sqlite3_rollback_hook(handle, [](void* self) { static_cast<Connection*>(self)->m_onRollback(); }, this);
}

Connection::~Connection() = default;

std::shared_ptr<sqlite3_stmt> Connection::Compile(std::string_view sql)
{
    if (sql.size() > size_t{std::numeric_limits<int>::max()})
        ThrowSqliteError(nullptr, SQLITE_TOOBIG);
    // SQLite stops reading at a NUL, and would silently drop what follows it.
    if (sql.find('\0') != std::string_view::npos)
        Fail<wsql::xSQLParserError>("A command cannot hold a NUL character.");

    sqlite3_stmt* compiled = nullptr;
    char const* tail = nullptr;
    int const code =
        sql.empty() ? SQLITE_OK
                    : sqlite3_prepare_v2(m_handle.get(), sql.data(), static_cast<int>(sql.size()), &compiled, &tail);
    std::shared_ptr<sqlite3_stmt> statement(compiled, sqlite3_finalize);
    if (code != SQLITE_OK)
        ThrowSqliteError(m_handle.get(), code);
    if (!compiled)
        Fail<wsql::xSQLParserError>("The text holds no command.");
    // `SELECT 1; SELECT 2` leaves the second command in the tail and is refused, while `SELECT 1;`
    // leaves nothing and passes.
    if (std::string_view rest(tail, sql.data() + sql.size()); !TakeCommand(rest).empty())
        Fail<wsql::xSQLParserError>("The text holds more than one command.");
    return statement;
}

Query Connection::Prepare(std::string_view sql, Arguments arguments)
{
    auto const found = m_prepared.find(sql);
    // A count of 1 means that the cache alone holds the statement. One that a live `Query` holds
    // must not be stepped by another, so a second copy is compiled, which is not cached and dies
    // with its users.
    bool const isIdle = found != m_prepared.end() && found->second.use_count() == 1;
    std::shared_ptr<sqlite3_stmt> statement = isIdle ? found->second : Compile(sql);

    if (found == m_prepared.end()) {
        // A pragma reads or sets its value when it is prepared, so it is never kept.
        if (KindOf(sql) == CommandKind::kPragma) {
            m_pageSize = 0;
        } else {
            // Queries in use keep their statements through the shared pointer, so the whole cache
            // can be dropped at once.
            if (m_prepared.size() == kMaxPreparedCommands)
                m_prepared.clear();
            m_prepared.emplace(sql, statement);
        }
    }

    Query query(std::move(statement));
    query.BindCopies(arguments);
    return query;
}

Datum Connection::Value(std::string_view sql, Arguments arguments)
{
    Query query = Prepare(sql, arguments);
    // The cell is copied into a `Datum` before the query goes. `Integer` takes the integer member
    // of it, so no row, a null and a text all give 0.
    return query.Step() ? Datum(query[0]) : Datum();
}

std::vector<int64_t> Connection::Integers(std::string_view sql, Arguments arguments)
{
    std::vector<int64_t> numbers;
    for (Query query = Prepare(sql, arguments); query.Step();)
        numbers.push_back(query.Integer(0));
    return numbers;
}

std::vector<std::string> Connection::Texts(std::string_view sql, Arguments arguments)
{
    std::vector<std::string> texts;
    for (Query query = Prepare(sql, arguments); query.Step();)
        texts.push_back(query.Text(0));
    return texts;
}

uint32_t Connection::get_PageSize()
{
    // The pager counts every change of the file, by this connection or another one, that it has seen.
    unsigned version = 0;
    if (sqlite3_file_control(m_handle.get(), "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        m_pageSize = 0;
    if (m_pageSize == 0 || version != m_pageSizeVersion) {
        auto const size = static_cast<uint32_t>(Integer("PRAGMA main.page_size"));
        // The version was taken before the size was read: if the file changes in between, a later
        // call sees another version and reads again.
        m_pageSize = size;
        m_pageSizeVersion = version;
    }
    return m_pageSize;
}

bool Connection::get_InTransaction() const
{
    return sqlite3_get_autocommit(m_handle.get()) == 0;
}

bool Connection::get_IsWriteProtected() const
{
    return sqlite3_db_readonly(m_handle.get(), "main") == 1;
}

int64_t Connection::get_LastRowId() const
{
    return sqlite3_last_insert_rowid(m_handle.get());
}

void Connection::put_LastRowId(int64_t rowId)
{
    sqlite3_set_last_insert_rowid(m_handle.get(), rowId);
}

bool Connection::get_EnforcesLinks() const
{
    return Configure(m_handle.get(), SQLITE_DBCONFIG_ENABLE_FKEY, kUnchanged) == kOn;
}

void Connection::put_EnforcesLinks(bool enforce) noexcept
{
    Configure(m_handle.get(), SQLITE_DBCONFIG_ENABLE_FKEY, enforce ? kOn : kOff);
}

void Connection::OnRollback(std::function<void()> listener)
{
    m_onRollback = std::move(listener);
}

void Connection::Confine()
{
    Configure(m_handle.get(), SQLITE_DBCONFIG_DEFENSIVE, kOn);
    sqlite3_set_authorizer(m_handle.get(), AuthorizeWithinDatabase, nullptr);
}

void Connection::FlushCache()
{
    if (int const code = sqlite3_db_cacheflush(m_handle.get()); code != SQLITE_OK)
        ThrowSqliteError(nullptr, code);
}

void Connection::CopyTo(Connection& target)
{
    constexpr int kAllPages = -1;
    sqlite3* const destination = target.m_handle.get();
    sqlite3_backup* const backup = sqlite3_backup_init(destination, "main", m_handle.get(), "main");
    if (!backup)
        ThrowSqliteError(destination, sqlite3_errcode(destination));

    // All pages go in one step. The backup is finished before any throw, which frees it and undoes
    // a partial copy. Success is `SQLITE_DONE` here, not `SQLITE_OK`.
    int const code = sqlite3_backup_step(backup, kAllPages);
    sqlite3_backup_finish(backup);
    target.m_pageSize = 0;
    if (code != SQLITE_DONE)
        ThrowSqliteError(destination, code);
}

Connection::FileState Connection::Probe(std::string const& path)
{
    std::error_code missing;
    if (std::filesystem::file_size(path, missing) == 0)
        return FileState::kEmpty;
    if (missing)
        return FileState::kMissing;

    // Only SQLite can tell a dead writer's journal from a live one's. A reader that may not write reports it.
    sqlite3* handle = nullptr;
    int const code = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, Closer> const reader(handle);
    if (code != SQLITE_OK)
        ThrowSqliteError(handle, code);
    sqlite3_exec(handle, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    switch (sqlite3_extended_errcode(handle)) {
    case SQLITE_NOTADB: return FileState::kOther;
    case SQLITE_READONLY_ROLLBACK: return FileState::kNeedsRollback;
    default: return FileState::kDatabase;
    }
}

// Whether this is the outermost one must be asked before `SAVEPOINT` runs, since that opens a
// transaction itself when there is none.
Savepoint::Savepoint(Connection& connection)
    : m_connection(connection), m_isOutermost(!connection.get_InTransaction()), m_lastRowId(connection.get_LastRowId())
{
    m_connection.Execute("SAVEPOINT __w_change");
}

Savepoint::~Savepoint()
{
    if (m_isCommitted)
        return;
    // This fails only when SQLite has rolled the whole transaction back already.
    char const* const undo = m_isOutermost ? "ROLLBACK" : "ROLLBACK TO __w_change; RELEASE __w_change";
    // `ROLLBACK TO` leaves the savepoint on the stack, so the inner case releases it too.
    // `Execute` could throw, which a destructor must not do, so SQLite is called directly.
    sqlite3_exec(m_connection.m_handle.get(), undo, nullptr, nullptr, nullptr);
    // SQLite does not take back the last row ID when it rolls back.
    m_connection.put_LastRowId(m_lastRowId);
    // The hook stays silent on `ROLLBACK TO`. In the outermost case the listener can hear of the
    // same rollback twice, so it must bear repeated calls.
    m_connection.m_onRollback();
}

void Savepoint::Commit()
{
    m_connection.Execute("RELEASE __w_change");
    // Set only after the release has worked: if that throws, the destructor still rolls back.
    m_isCommitted = true;
}

} // namespace kernel::sqlite
