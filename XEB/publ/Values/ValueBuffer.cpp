#include "XEB/publ/Values/ValueBuffer.h"

#include "XEB/publ/Core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace xeb {

uint32_t ValueBuffer::CheckedSize(uint64_t size)
{
    if (size > std::numeric_limits<uint32_t>::max())
        throw xFeatureError(xFeatureError::kDefaultCode, "Values of 4 GiB and more");
    return static_cast<uint32_t>(size);
}

ValueBuffer::ValueBuffer(uint64_t capacity, std::string_view content) : m_capacity(CheckedSize(capacity))
{
    if (m_capacity > 0)
        m_block = std::make_unique<char[]>(m_capacity);
    Assign(content);
}

void ValueBuffer::SetLength(uint64_t length)
{
    m_length = static_cast<uint32_t>(std::min<uint64_t>(length, m_capacity));
}

void ValueBuffer::Assign(std::string_view content)
{
    SetLength(content.size());
    if (m_length > 0)
        std::memmove(data(), content.data(), m_length);
}

void ValueBuffer::ZeroAfterContent(uint32_t count)
{
    std::fill_n(data() + m_length, std::min(count, m_capacity - m_length), '\0');
}

void ValueBuffer::swap(ValueBuffer& other) noexcept
{
    std::swap(m_block, other.m_block);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_length, other.m_length);
}

} // namespace xeb
