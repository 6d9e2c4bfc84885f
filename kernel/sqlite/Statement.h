#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sql/I_SqlStatement.h"
#include "kernel/sqlite/Commands.h"
#include "kernel/sqlite/Errors.h"

namespace kernel::sqlite {

class Database;

/// One command and its values. The connection keeps the command prepared, so a statement holds nothing of SQLite's and
/// works on after its database has been closed and opened again.
class Statement final : public RefCounted<wsql::I_SqlStatement> {
public:
    using ECursorLocation = wsql::ECursorLocation;
    using ELockType = wsql::ELockType;
    using ECursorDirection = wsql::ECursorDirection;

    /// The database is locked.
    Statement(Database& database, String const& query);
    ~Statement() override;

    String const& get_Query() const override { return m_query; }
    smart_ptr<wsql::I_SqlDatabase> get_SqlDatabase() const override;

    void BindNull(uint32_t index) override { Bind(index, Cell()); }
    void BindBoolean(uint32_t index, bool value) override { Bind(index, value); }
    void BindLLong(uint32_t index, int64_t value) override { Bind(index, value); }
    void BindDouble(uint32_t index, double value) override;
    void BindString(uint32_t index, String const& value) override;
    void BindBinary(uint32_t index, void const* data, uint32_t length) override;
    void BindValue(uint32_t index, smart_ptr<I_Value> value) override;

    void Init() override;
    void AddBindRow() override;
    void BindRow(wsql::I_SqlDatabase::Bindings values) override;

    smart_ptr<wsql::I_Cursor> SqlSelect(ECursorLocation, ELockType lock, ECursorDirection) override;
    uint32_t SqlExecute() override;
    smart_ptr<wsql::QueryResult> SqlQuery(ECursorLocation location, ELockType lock,
                                          ECursorDirection direction) override;
    smart_ptr<wsql::QueryResult> SqlQueryEx(uint16_t flags, ECursorLocation, ELockType lock, ECursorDirection) override;

private:
    void Bind(uint32_t index, Cell const& cell);
    /// `Bind` for a caller that holds the database's lock.
    void Store(uint32_t index, Cell const& cell);
    size_t CountBound() const;
    Outcome Run(Rows rows);

    smart_ptr<Database> m_database;
    Schema& m_schema;
    String m_query;
    std::string m_command;
    CommandKind m_kind;
    /// The rows that are ended, and the one that is being bound.
    Matrix m_rows;
    std::vector<Datum> m_lastRow;
    std::vector<bool> m_isBound;
    /// Room that is used again from call to call.
    std::vector<Datum> m_spareRow;
    std::string m_scratch;
};

} // namespace kernel::sqlite
