/*
 * Keeps the end-of-stream state in m_lastError, where ReadSome sets it and ClearEof removes it.
 */
#include "XEB/publ/Storage/Stream_Imp.h"

#include "XEB/publ/Core/ErrorCodes.h"

namespace xeb {

bool Stream_Imp::get_Eof() const
{
    return m_lastError == ErrorCode::kEndOfStream;
}

uint32_t Stream_Imp::ReadSome(void* buffer, uint32_t count)
{
    // A request for 0 bytes finds nothing, yet is not the end.
    if (count == 0)
        return 0;
    uint32_t const read = DoGet(buffer, count);
    if (read == 0)
        m_lastError = ErrorCode::kEndOfStream;
    return read;
}

void Stream_Imp::ClearEof()
{
    if (get_Eof())
        m_lastError = 0;
}

} // namespace xeb
