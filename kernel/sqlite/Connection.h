#pragma once

#include "kernel/sqlite/Query.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace kernel::sqlite {

/// One connection to an SQLite database, with its prepared commands. One thread uses it at a time.
class Connection {
public:
    using Arguments = std::initializer_list<Cell>;

    static constexpr char kInMemory[] = ":memory:";

    /// Opens a file that exists, given by an absolute path or a URI, or `kInMemory`. Links are enforced.
    explicit Connection(std::string const& path);
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;
    /// Rolls back what is not committed.
    ~Connection();

    /// Prepares exactly one command, or reuses it, and binds copies of `arguments`.
    Query Prepare(std::string_view sql, Arguments arguments = {});
    /// Runs one command and tells how many records it changed.
    int64_t Execute(std::string_view sql, Arguments arguments = {}) { return Prepare(sql, arguments).Run(); }
    /// The first cell of the first row; null when there is no row.
    Datum Value(std::string_view sql, Arguments arguments = {});
    int64_t Integer(std::string_view sql, Arguments arguments = {}) { return Value(sql, arguments).get().integer; }
    /// The first cell of every row.
    std::vector<int64_t> Integers(std::string_view sql, Arguments arguments = {});
    std::vector<std::string> Texts(std::string_view sql, Arguments arguments = {});

    /// The page size of the main database. It is read again only when the file has changed, as this connection last
    /// saw it, or a pragma has run.
    uint32_t get_PageSize();

    bool get_InTransaction() const;
    bool get_IsWriteProtected() const;
    int64_t get_LastRowId() const;
    void put_LastRowId(int64_t rowId);
    bool get_EnforcesLinks() const;
    /// Unlike the pragma, this works inside a transaction.
    void put_EnforcesLinks(bool enforce) noexcept;

    /// `listener` hears of every rollback, whole or to a `Savepoint`. It must not use the connection.
    void OnRollback(std::function<void()> listener);
    /// From now on, refuses every command that reaches beyond the database: for scripts that come from outside.
    void Confine();
    /// Writes the pages that an open transaction has changed.
    void FlushCache();
    /// Makes the database of `target` a copy of this one, page by page: wholly, or not at all.
    void CopyTo(Connection& target);

    enum class FileState {
        kMissing,
        kEmpty,
        kOther,
        kDatabase,      ///< Perhaps a damaged or busy one.
        kNeedsRollback, ///< A database with the journal of a change that was cut short.
    };
    /// Looks at a file without changing it. Only SQLite may open a database's file: when anyone else closes one, the
    /// process loses its locks on it.
    static FileState Probe(std::string const& path);

private:
    friend class Savepoint;

    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::shared_ptr<sqlite3_stmt> Compile(std::string_view sql);

    std::function<void()> m_onRollback = [] {};
    std::unique_ptr<sqlite3, Closer> m_handle;
    std::unordered_map<std::string, std::shared_ptr<sqlite3_stmt>, TextHash, std::equal_to<>> m_prepared;
    uint32_t m_pageSize = 0; ///< 0 until read, and again after a pragma.
    unsigned m_pageSizeVersion = 0;
};

/// Undoes what a connection does during its life, unless it is committed. Savepoints nest, and work inside the
/// transactions of the user.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    Savepoint(Savepoint const&) = delete;
    Savepoint& operator=(Savepoint const&) = delete;
    ~Savepoint();

    void Commit();

private:
    Connection& m_connection;
    bool m_isOutermost;
    int64_t m_lastRowId;
    bool m_isCommitted = false;
};

} // namespace kernel::sqlite
