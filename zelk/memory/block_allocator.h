#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <new>

namespace zelk::internal {

/// A block of at least `size` bytes from the memory that objects live in: each thread keeps the blocks of the common
/// sizes that it frees for its next ones, up to a bound, and hands the rest to a bounded store that all threads share.
/// Any thread may free a block. A failed allocation throws `std::bad_alloc`.
WSHARED_API void* allocate_block(size_t size);
/// Frees a block of `allocate_block`, given the size that it was asked for; null does nothing.
WSHARED_API void free_block(void* block, size_t size) noexcept;
/// The bytes that the pages of those blocks gave back to the system in the last seconds and have not yet taken again
/// on the system's large pages: the large blocks that they take next ask for those pages while any is left. Any thread
/// that takes or gives back memory changes it; the checks of what the pages count read it.
WSHARED_API size_t given_back_lately() noexcept;

/// Asks for the line of `at`, to be read or, `forWriting`, to be written. The compiler keeps it wherever it is
/// written: the built-in alone may be dropped with the call of a helper that it finds to have no other effect.
inline void fetch_line(void const* at, bool forWriting = false) noexcept
{
#if defined(__x86_64__)
    if (forWriting)
        asm volatile("prefetchw (%0)" : : "r"(at));
    else
        asm volatile("prefetcht0 (%0)" : : "r"(at));
#else
    if (forWriting)
        __builtin_prefetch(at, 1);
    else
        __builtin_prefetch(at);
#endif
}

/// A standard allocator over those blocks, for the storage of the small tables that objects hold.
template <class T>
struct block_allocator {
    using value_type = T;

    block_allocator() noexcept = default;
    template <class U>
    block_allocator(block_allocator<U> const&) noexcept
    {}

    T* allocate(size_t count)
    {
        if (count > size_t(-1) / 2 / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocate_block(count * sizeof(T)));
    }
    void deallocate(T* items, size_t count) noexcept { free_block(items, count * sizeof(T)); }

    template <class U>
    friend bool operator==(block_allocator const&, block_allocator<U> const&) noexcept
    {
        return true;
    }
};

} // namespace zelk::internal
