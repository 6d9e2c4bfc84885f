/*
 * Moves raw bytes between callers and what ReadSome, CanRead and DoPut reach. The typed and text
 * overloads reduce to the two that take a void pointer, which leave the last count in bytes. Reads
 * deliver what was pushed back through AllocSpaceWBack before they ask for new bytes.
 */
#include "XEB/publ/Storage/Binary_Stream.h"

#include "XEB/publ/Core/ErrorCodes.h"

#include <algorithm>
#include <string>

namespace xeb {

template <class Char>
I_OStream& Binary_Stream::PutText(Char const* text, int32_t length)
{
    std::size_t count = 0;
    // A negative length counts up to the terminator, which is not written; null text writes
    // nothing. Three char16_t make 6 bytes.
    if (text)
        count = length < 0 ? std::char_traits<Char>::length(text) : static_cast<std::size_t>(length);
    return put(static_cast<void const*>(text), static_cast<uint32_t>(count * sizeof(Char)));
}

I_IStream& Binary_Stream::get(char16_t* buffer, int32_t count)
{
    return get(static_cast<void*>(buffer), static_cast<uint32_t>(std::max(count, 0) * sizeof(char16_t)));
}

I_IStream& Binary_Stream::get(bool& value)
{
    // Any byte may come, but a bool may hold only 0 or 1.
    unsigned char byte = 0;
    get(byte);
    // Without a byte read, the caller's value stays as it was.
    if (m_lastCount != 0)
        value = byte != 0;
    return *this;
}

I_IStream& Binary_Stream::get(I_OStream& target)
{
    char block[kCopyBlockSize];
    for (;;) {
        get(block, kCopyBlockSize);
        uint32_t const count = m_lastCount;
        if (count == 0 || target.put(static_cast<void const*>(block), count).get_LastCount() != count)
            return *this;
    }
}

I_IStream& Binary_Stream::get(void* buffer, uint32_t byteCount)
{
    m_lastCount = GetWBack(buffer, byteCount);
    // Only a read that has nothing yet calls ReadSome unasked; once some bytes are in hand,
    // CanRead decides. With 4 of 10 bytes pushed back and nothing ready, the call returns with a
    // count of 4.
    while (m_lastCount < byteCount && (m_lastCount == 0 || CanRead())) {
        uint32_t const read = ReadSome(static_cast<char*>(buffer) + m_lastCount, byteCount - m_lastCount);
        if (read == 0)
            break;
        m_lastCount += read;
    }
    return *this;
}

I_OStream& Binary_Stream::put(char const* text, int32_t length)
{
    return PutText(text, length);
}

I_OStream& Binary_Stream::put(char16_t const* text, int32_t length)
{
    return PutText(text, length);
}

I_OStream& Binary_Stream::put(I_IStream& source)
{
    source.get(*this);
    return *this;
}

I_OStream& Binary_Stream::put(void const* buffer, uint32_t byteCount)
{
    // A write of 0 bytes never reaches DoPut and is no error.
    m_lastCount = byteCount == 0 ? 0 : DoPut(buffer, byteCount);
    if (m_lastCount < byteCount)
        m_lastError = ErrorCode::kShortWrite;
    return *this;
}

char* Binary_Stream::AllocSpaceWBack(uint32_t count)
{
    std::vector<char> block(count);
    // Bytes pushed back earlier and not yet read follow the new room, so the latest push is
    // delivered first. The returned pointer holds until the next push or the read that takes the
    // last byte.
    block.insert(block.end(), m_pushedBack.data() + m_pushedBackRead, m_pushedBack.data() + m_pushedBack.size());
    m_pushedBack = std::move(block);
    m_pushedBackRead = 0;
    return m_pushedBack.data();
}

uint32_t Binary_Stream::GetWBack(void* buffer, uint32_t count)
{
    std::size_t const taken = std::min<std::size_t>(count, m_pushedBack.size() - m_pushedBackRead);
    std::copy_n(m_pushedBack.data() + m_pushedBackRead, taken, static_cast<char*>(buffer));
    m_pushedBackRead += taken;
    if (m_pushedBackRead == m_pushedBack.size()) {
        m_pushedBack = std::vector<char>();
        m_pushedBackRead = 0;
    }
    return static_cast<uint32_t>(taken);
}

} // namespace xeb
