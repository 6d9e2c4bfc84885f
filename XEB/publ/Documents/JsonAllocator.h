#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>

namespace xeb {

/// The memory of the nodes that json_parse makes: handed out by moving a pointer through
/// 4096-byte zones, and freed all at once by the destructor.
class WSHARED_API JsonAllocator {
public:
    JsonAllocator() = default;
    JsonAllocator(JsonAllocator const&) = delete;
    JsonAllocator& operator=(JsonAllocator const&) = delete;
    ~JsonAllocator();

    /// A block of `size` bytes; `alignment` is a power of two. Null when the heap is exhausted.
    void* allocate(size_t size, size_t alignment = alignof(void*));

private:
    struct Zone;

    void* allocateInNewZone(size_t size, size_t alignment);

    Zone* m_current = nullptr;
};

} // namespace xeb
