/*
 * Writes bytes at a movable position in a heap block: a write checks its end, grows the block,
 * fills any gap and then copies.
 */
#include "platform/picture/MemorySink.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {
constexpr size_t kMaxSize = UINT32_MAX;
}

void MemorySink::write(void const* data, size_t count)
{
    if (count == 0)
        return;
    // Testing the position first keeps the subtraction from wrapping.
    if (m_position > kMaxSize || count > kMaxSize - m_position)
        throw std::bad_alloc();

    size_t const end = m_position + count;
    // Doubling keeps many small writes from moving the block each time.
    if (end > m_capacity)
        reserve(std::max(end, 2 * m_capacity));
    if (m_position > m_size)
        std::memset(m_block.get() + m_size, 0, m_position - m_size);
    std::memcpy(m_block.get() + m_position, data, count);
    m_position = end;
    m_size = std::max(m_size, end);
}

bool MemorySink::tryWrite(void const* data, size_t count) noexcept
{
    try {
        write(data, count);
        return true;
    } catch (std::bad_alloc const&) {
        return false;
    }
}

void MemorySink::reserve(size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    uint8_t* const old = m_block.release();
    auto* const grown = static_cast<uint8_t*>(std::realloc(old, capacity));
    // A failed `realloc` leaves the old block alive, so it is kept together with its contents.
    m_block.reset(grown ? grown : old);
    if (!grown)
        throw std::bad_alloc();
    m_capacity = capacity;
}

} // namespace platform
