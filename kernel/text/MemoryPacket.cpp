/*
 * Stores values as raw bytes in one buffer, next to a list of items that gives the type and unread
 * size of each. Append writes at the end of both, and Take reads at two cursors that move on
 * together. Next checks the type before anything is read.
 */
#include "kernel/text/MemoryPacket.h"

#include "XEB/publ/Core/Exceptions.h"
#include "kernel/text/Converters.h"

#include <cstring>

namespace kernel {
namespace {

[[noreturn]] void ThrowUnderrun()
{
    throw xeb::xStreamError(xeb::ErrorCode::kEndOfStream, "The packet holds less than was asked for.");
}

} // namespace

MemoryPacket::MemoryPacket(char const* encoding, bool singleByteText)
    : m_converter(encoding ? MakeConverter(encoding) : nullptr), m_singleByteText(singleByteText)
{}

void MemoryPacket::put_String(xeb::String const& value)
{
    // The terminator travels too, so that an empty text is an item like any other.
    Append(Type::String, value.c_str(), (value.view().size() + 1) * sizeof(char16_t));
}

void MemoryPacket::get_String(xeb::String& value)
{
    size_t const size = Next(Type::String).size;
    // The size includes the terminator: "ab" takes 6 bytes, and 6 / 2 - 1 gives 2.
    auto const length = static_cast<int32_t>(size / sizeof(char16_t) - 1);
    Take(Type::String, value.getBuffer(length), size);
    value.releaseBuffer(length);
}

void MemoryPacket::Append(Type type, void const* bytes, size_t size)
{
    // Each put raises the level, even an empty block that adds no item; reading does not lower it.
    ++m_level;
    if (size == 0)
        return;

    auto const* const first = static_cast<uint8_t const*>(bytes);
    m_bytes.insert(m_bytes.end(), first, first + size);

    // The middle test makes sure that an unread item exists before back() is used. Blocks of 3 and
    // 5 bytes become one run of 8, which can be read as 4 and 4.
    bool const continuesRun = type == Type::Data && m_nextItem < m_items.size() && m_items.back().type == Type::Data;
    if (continuesRun)
        m_items.back().size += size;
    else
        m_items.push_back({type, size});
}

void MemoryPacket::Take(Type type, void* buffer, size_t size)
{
    if (size == 0)
        return;

    Item& item = Next(type);
    if (item.size < size)
        ThrowUnderrun();

    std::memcpy(buffer, m_bytes.data() + m_nextByte, size);
    m_nextByte += size;
    item.size -= size;
    if (item.size == 0)
        ++m_nextItem;

    // Bytes already read stay in the buffer until the queue is drained, when both lists and
    // cursors start over.
    if (m_nextItem == m_items.size()) {
        m_items.clear();
        m_bytes.clear();
        m_nextItem = 0;
        m_nextByte = 0;
    }
}

MemoryPacket::Item& MemoryPacket::Next(Type type)
{
    if (m_nextItem == m_items.size())
        ThrowUnderrun();
    if (m_items[m_nextItem].type != type)
        throw xeb::xStreamError(xeb::xStreamError::kDefaultCode, "The next item of the packet has another type.");
    return m_items[m_nextItem];
}

} // namespace kernel
