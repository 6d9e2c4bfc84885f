/*
 * Collects the parts of one SQLite command's result; each setter stores its value and has Mark add
 * the matching bit, so the bits tell a stored 0 from a part never given.
 */
#include "XEB/publ/Sql/SqliteQueryResult.h"

#include <bit>

namespace xeb::wsql {

SqliteQueryResult::SqliteQueryResult() = default;
SqliteQueryResult::SqliteQueryResult(SqliteQueryResult const& other) = default;
SqliteQueryResult::~SqliteQueryResult() = default;

bool SqliteQueryResult::hasType(ESqliteQueryResult part) const
{
    auto const bit = static_cast<uint32_t>(part);
    // A mask such as 1 | 2 = 3 is refused even if both parts were stored, and so is kEmpty, which
    // has no bit.
    return std::has_single_bit(bit) && (static_cast<uint32_t>(m_type) & bit) != 0;
}

void SqliteQueryResult::put_Cursor(smart_ptr<I_SqliteCursor> cursor)
{
    m_cursor = std::move(cursor);
    Mark(ESqliteQueryResult::kCursor);
}

void SqliteQueryResult::put_AffectedRecords(int64_t count)
{
    m_affectedRecords = count;
    Mark(ESqliteQueryResult::kAffectedRecords);
}

void SqliteQueryResult::put_LastInsertedRowID(int64_t rowID)
{
    m_lastInsertedRowID = rowID;
    Mark(ESqliteQueryResult::kLastInsertedRowID);
}

void SqliteQueryResult::Mark(ESqliteQueryResult part)
{
    m_type = ESqliteQueryResult{static_cast<uint32_t>(m_type) | static_cast<uint32_t>(part)};
}

} // namespace xeb::wsql
