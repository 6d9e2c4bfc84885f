#pragma once

#include "platform/System.h"
#include "zelk/memory/block_cache.h"

#include <cstddef>
#include <cstdint>

namespace zelk::internal {

/// A large block of 30 MB of the C heap, aligned to the system's large pages, whose sections of one large page each the
/// heaps take, one at a time, and cut their pages from in the order in which they lie; the system backs a section
/// whole, in one call, when its first page is cut, with its large pages where the block asked for them. A section none
/// of whose pages is in use goes back from its heap to the block, to be taken again by any heap: kept as it is within
/// the bound of empty sections, else given back to the system, which backs it anew when it is taken again. The block
/// goes back to the C heap once no heap holds any of its sections, beyond the bound or where one of them went back to
/// the system.
struct block_cache::span {
    static constexpr size_t SECTION_BYTES = platform::LARGE_PAGE_BYTES;
    static constexpr size_t SECTION_PAGES = SECTION_BYTES / PAGE_BYTES;
    static constexpr size_t SECTIONS = SPAN_BYTES / SECTION_BYTES;
    static_assert(SPAN_BYTES % SECTION_BYTES == 0 && SECTION_PAGES <= UINT8_MAX && SECTIONS < 16);

    /// Of a section that a heap holds, seen only by that heap: how many of its pages are cut, in the order in which
    /// they lie, and how many of those are not empty: in use, or with blocks in a magazine or on their way home.
    struct section {
        uint8_t cut;
        uint8_t busy;
    };

    /// The memory, aligned to a large page, which holds nothing of this so that a section can be given back whole.
    std::byte* memory;
    /// Under the lock that all threads share: the sections that no heap holds, at first all; of them, those kept
    /// backed for the next objects, those given back to the system, and those that the system backs, a page having
    /// been cut from them since the block was taken or since they last went back to the system; how many a heap holds;
    /// whether the block is among those that sections are taken from, which it is while it has a section that no heap
    /// holds; and whether it asked the system for its large pages, which it then does for as long as it lives.
    uint16_t free;
    uint16_t kept;
    uint16_t discarded;
    uint16_t backed;
    uint8_t held;
    bool pooled;
    bool large;
    section sections[SECTIONS];
    /// Among the blocks that sections are taken from.
    span* next;
    span* previous;

    page* page_at(size_t index) const noexcept { return reinterpret_cast<page*>(memory + index * PAGE_BYTES); }
    size_t section_of(page const& cut) const noexcept
    {
        return static_cast<size_t>(reinterpret_cast<std::byte const*>(&cut) - memory) / SECTION_BYTES;
    }
    bool whole(size_t section) const noexcept { return sections[section].cut == SECTION_PAGES; }

    /// A large block from the heap, which the system is asked to back with its large pages where `large` says so, or
    /// null where the heap has none.
    static span* allocate(bool large) noexcept;
    /// A large block that goes back to the heap, all of its memory reachable again.
    static void deallocate(span* whole) noexcept;
};

} // namespace zelk::internal
