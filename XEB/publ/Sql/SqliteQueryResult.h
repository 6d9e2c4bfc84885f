#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sql/I_SqliteCursor.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

namespace xeb::wsql {

/// The parts that an `SqliteQueryResult` can hold, as bits.
enum class ESqliteQueryResult : uint32_t { kEmpty = 0, kCursor = 1, kAffectedRecords = 2, kLastInsertedRowID = 4 };

/// The result of one command of an embedded SQLite database. One thread fills it; afterwards it is only read.
class WSHARED_API SqliteQueryResult : public RefCounted<ForeignPlugin_imp> {
public:
    SqliteQueryResult();
    SqliteQueryResult(SqliteQueryResult const& other);
    ~SqliteQueryResult() override;

    /// The bits of the parts that were stored.
    ESqliteQueryResult get_Type() const { return m_type; }
    /// Whether one part was stored; false for anything but a single bit.
    bool hasType(ESqliteQueryResult part) const;

    smart_ptr<I_SqliteCursor> get_Cursor() const { return m_cursor; }
    void put_Cursor(smart_ptr<I_SqliteCursor> cursor);
    int64_t get_AffectedRecords() const { return m_affectedRecords; }
    void put_AffectedRecords(int64_t count);
    int64_t get_LastInsertedRowID() const { return m_lastInsertedRowID; }
    void put_LastInsertedRowID(int64_t rowID);

private:
    void Mark(ESqliteQueryResult part);

    ESqliteQueryResult m_type = ESqliteQueryResult::kEmpty;
    smart_ptr<I_SqliteCursor> m_cursor;
    int64_t m_lastInsertedRowID = 0;
    int64_t m_affectedRecords = 0;
};

} // namespace xeb::wsql
