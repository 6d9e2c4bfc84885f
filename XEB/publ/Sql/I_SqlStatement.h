#pragma once

#include "XEB/publ/Sql/I_SqlDatabase.h"

namespace xeb::wsql {

/// A prepared command with a matrix of bound values: one row for each time that the command is to run.
///
/// Values are copied as they are bound, to the last row; indexes start at 1. Running keeps the matrix. All rows take
/// effect together or not at all. A statement keeps its database alive.
class WSHARED_API I_SqlStatement : public I_Unknown {
public:
    virtual String const& get_Query() const = 0;
    virtual smart_ptr<I_SqlDatabase> get_SqlDatabase() const = 0;

    virtual void BindNull(uint32_t index) = 0;
    virtual void BindBoolean(uint32_t index, bool value) = 0;
    virtual void BindLLong(uint32_t index, int64_t value) = 0;
    virtual void BindDouble(uint32_t index, double value) = 0;
    virtual void BindString(uint32_t index, String const& value) = 0;
    virtual void BindBinary(uint32_t index, void const* data, uint32_t length) = 0;
    virtual void BindValue(uint32_t index, smart_ptr<I_Value> value) = 0;

    /// Empties the matrix.
    virtual void Init() = 0;
    /// Ends the last row: what is bound next goes to a new one. Does nothing while the last row is empty.
    virtual void AddBindRow() = 0;
    /// Binds a whole row: one value for each parameter.
    virtual void BindRow(I_SqlDatabase::Bindings values) = 0;

    /// As for `I_SqlDatabase`; the records of all rows follow one another. A parameter left unbound is an error.
    virtual smart_ptr<I_Cursor> SqlSelect(ECursorLocation location = ECursorLocation::kClient,
                                          ELockType lock = ELockType::kReadOnly,
                                          ECursorDirection direction = ECursorDirection::kForwardOnly) = 0;
    virtual uint32_t SqlExecute() = 0;
    virtual smart_ptr<QueryResult> SqlQuery(ECursorLocation location = ECursorLocation::kClient,
                                            ELockType lock = ELockType::kReadOnly,
                                            ECursorDirection direction = ECursorDirection::kForwardOnly) = 0;
    /// `flags` become the options of the result.
    virtual smart_ptr<QueryResult> SqlQueryEx(uint16_t flags, ECursorLocation location = ECursorLocation::kClient,
                                              ELockType lock = ELockType::kReadOnly,
                                              ECursorDirection direction = ECursorDirection::kForwardOnly) = 0;

    ~I_SqlStatement() override;
};

} // namespace xeb::wsql
