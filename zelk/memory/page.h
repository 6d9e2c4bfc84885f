#pragma once

#include "zelk/memory/block_cache.h"

#include <cstddef>
#include <cstdint>

namespace zelk::internal {

/// The start of a page of 64 KB of blocks of one class. The blocks of a class lie in pages of that class, so that the
/// objects made one after another lie near one another whatever died before them: a thread asks a page for a magazine's
/// worth at once and is handed them in the order in which they lie, and a page whose blocks have all come back is made
/// into a page of any class again. Only the heap that holds the page's section reads or changes it.
struct block_cache::page {
    static constexpr size_t MOST_BLOCKS = PAGE_BYTES / STEP;
    static constexpr size_t WORDS = MOST_BLOCKS / 64;

    /// In the list of its class's pages with blocks to hand out, or of its empty pages, or in neither.
    page* next;
    page* previous;
    span* from;
    /// The heap that holds its section, to which a block freed on another thread goes home.
    heap* owner;
    enum class listed : uint8_t { NOWHERE, PARTLY_FREE, EMPTY } list;
    uint8_t kind;
    uint16_t capacity;
    /// The blocks handed out of the page, in use, in a thread's magazine or on their way home.
    uint16_t used;
    /// Where the first block's prefix lies, so that what follows it starts on a line.
    uint16_t first;
    /// The blocks in the page, and those of them that an object left.
    uint64_t free[WORDS];
    uint64_t byObject[WORDS];

    uintptr_t block(size_t index) const noexcept
    {
        return reinterpret_cast<uintptr_t>(this) + first + index * block_size(kind);
    }
};

} // namespace zelk::internal
