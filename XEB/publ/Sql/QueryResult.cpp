/*
 * Holds what one SQL command answered. Each put_As method stores its value and then calls Mark, so
 * values of other kinds stay readable. The answer sits in one struct, apart from options, lists
 * and date format, which lets the copy constructor take it over whole.
 */
#include "XEB/publ/Sql/QueryResult.h"

namespace xeb::wsql {
namespace {

/// The bit of a kind in `EQueryResultEx`; none for what is no kind.
uint32_t BitOf(EQueryResult type)
{
    // kString is 4 and gives 1 << 3 = 8. kEmpty must not reach the shift: 0 - 1 wraps to a count
    // far beyond the width of the type, which is undefined.
    bool const isKind = type >= EQueryResult::kCursor && type <= EQueryResult::kString;
    return isKind ? 1u << (static_cast<uint32_t>(type) - 1) : 0;
}

QueryResult::Messages ListFor(uint16_t options, uint16_t bit)
{
    return (options & bit) != 0 ? make_smart<ArrayOfClasses<String>>() : nullptr;
}

} // namespace

QueryResult::QueryResult(uint16_t options)
    : m_options(options), m_warnings(ListFor(options, kWarnings)), m_tunes(ListFor(options, kTunes)),
      m_outputs(ListFor(options, kOutputs))
{
    GetCurrentDateTimeFormat(m_format);
}

QueryResult::QueryResult(QueryResult const& other) : QueryResult()
{
    m_answer = other.m_answer;
}

QueryResult::~QueryResult() = default;

bool QueryResult::hasType(EQueryResult type) const
{
    return (m_answer.typeBits & BitOf(type)) != 0;
}

void QueryResult::put_AsCursor(smart_ptr<I_Cursor> cursor)
{
    m_answer.cursor = std::move(cursor);
    Mark(EQueryResult::kCursor);
}

void QueryResult::put_AsBoolean(bool value)
{
    m_answer.boolean = value;
    Mark(EQueryResult::kBoolean);
}

void QueryResult::put_AsULong(uint32_t value)
{
    m_answer.number = value;
    Mark(EQueryResult::kULong);
}

void QueryResult::put_AsString(String text)
{
    m_answer.text = std::move(text);
    Mark(EQueryResult::kString);
}

void QueryResult::SetFlags(EQueryFlags flags)
{
    // Needs its own branch, because OR with 0 would change nothing.
    if (flags == EQueryFlags::kNoQueryFlags)
        m_answer.flags = 0;
    else
        m_answer.flags |= static_cast<uint32_t>(flags);
}

void QueryResult::put_Warnings(Messages warnings)
{
    m_warnings = std::move(warnings);
    m_options |= kWarnings;
}

void QueryResult::put_Tunes(Messages tunes)
{
    m_tunes = std::move(tunes);
    m_options |= kTunes;
}

void QueryResult::put_Outputs(Messages outputs)
{
    m_outputs = std::move(outputs);
    m_options |= kOutputs;
}

void QueryResult::Mark(EQueryResult type)
{
    m_answer.type = type;
    // The type is replaced but the bits add up: a cursor followed by a number leaves kULong and 1
    // | 4 = 5.
    m_answer.typeBits |= BitOf(type);
}

} // namespace xeb::wsql
