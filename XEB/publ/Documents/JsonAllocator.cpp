#include "XEB/publ/Documents/JsonAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace xeb {
namespace {

constexpr size_t kZoneSize = 4096;

} // namespace

/// The header at the start of a zone.
struct JsonAllocator::Zone {
    Zone* next;
    char* free;

    size_t padding(size_t alignment) const { return -reinterpret_cast<uintptr_t>(free) & (alignment - 1); }

    bool hasRoom(size_t size, size_t alignment) const
    {
        size_t const start = static_cast<size_t>(free - reinterpret_cast<char const*>(this)) + padding(alignment);
        return start <= kZoneSize && size <= kZoneSize - start;
    }

    void* take(size_t size, size_t alignment)
    {
        char* const block = free + padding(alignment);
        free = block + size;
        return block;
    }
};

JsonAllocator::~JsonAllocator()
{
    while (m_current)
        std::free(std::exchange(m_current, m_current->next));
}

void* JsonAllocator::allocate(size_t size, size_t alignment)
{
    if (m_current && m_current->hasRoom(size, alignment))
        return m_current->take(size, alignment);
    return allocateInNewZone(size, alignment);
}

void* JsonAllocator::allocateInNewZone(size_t size, size_t alignment)
{
    if (size > SIZE_MAX - sizeof(Zone) - alignment)
        return nullptr;
    size_t const needed = sizeof(Zone) + alignment + size;
    char* const memory = static_cast<char*>(std::malloc(std::max(needed, kZoneSize)));
    if (!memory)
        return nullptr;

    // An oversized zone is full at once, so the current one goes on serving small requests.
    Zone*& link = needed > kZoneSize && m_current ? m_current->next : m_current;
    link = new (memory) Zone{link, memory + sizeof(Zone)};
    return link->take(size, alignment);
}

} // namespace xeb
