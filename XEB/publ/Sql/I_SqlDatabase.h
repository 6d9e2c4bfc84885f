#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Sql/CursorEnums.h"

namespace xeb {
class I_Database;
class I_Value;
} // namespace xeb

namespace xeb::wsql {

class I_Cursor;
class I_SqlStatement;
class QueryResult;

/// The SQL side of a database. The rules of `I_Database` hold.
///
/// `bindings` holds one value for each parameter of the query, or is null when there are none. A text of several
/// commands takes effect as a whole or not at all, unless it begins or ends transactions itself.
class WSHARED_API I_SqlDatabase : public I_Unknown {
public:
    using Bindings = smart_ptr<ArrayOfSmartPtrs<smart_ptr<I_Value>>>;

    /// The same database's other side.
    virtual smart_ptr<I_Database> get_Database() const = 0;

    /// Prepares one command for being run many times.
    virtual smart_ptr<I_SqlStatement> CreateStatement(String const& query) = 0;
    /// Runs a query that gives records.
    virtual smart_ptr<I_Cursor> SqlSelect(String const& query, ECursorLocation location = ECursorLocation::kClient,
                                          ELockType lock = ELockType::kReadOnly,
                                          ECursorDirection direction = ECursorDirection::kForwardOnly,
                                          Bindings const& bindings = {}) = 0;
    /// Runs commands and tells how many records they added, changed or deleted.
    virtual uint32_t SqlExecute(String const& query, Bindings const& bindings = {}) = 0;
    /// Runs any command: the result holds a cursor or a count.
    virtual smart_ptr<QueryResult> SqlQuery(String const& query, ECursorLocation location = ECursorLocation::kClient,
                                            ELockType lock = ELockType::kReadOnly,
                                            ECursorDirection direction = ECursorDirection::kForwardOnly,
                                            Bindings const& bindings = {}) = 0;

    /// The cursors that are alive, oldest first. The pointer carries no reference.
    virtual uint32_t get_CursorCount() const = 0;
    virtual I_Cursor* get_Cursor(uint32_t index) const = 0;

    ~I_SqlDatabase() override;
};

} // namespace xeb::wsql
