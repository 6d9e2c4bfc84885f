#include "zelk/memory/commons.h"

#include "platform/System.h"
#include "zelk/memory/heap.h"
#include "zelk/memory/linked_list.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <tuple>

// The calls that take the lock that all threads share take it themselves and hold it for a few lists and counts only:
// a large block is taken from the C heap, and a section given back to the system, with the lock released, and so are
// the C heap's free pages given back.

namespace zelk::internal {

block_cache::heap* block_cache::commons::adopt() noexcept
{
    {
        std::lock_guard const guard(lock);
        for (heap** at = &idle; *at; at = &(*at)->nextIdle) {
            heap& found = **at;
            uint8_t expected = heap::NOBODY;
            if (found.holder.compare_exchange_strong(expected, heap::OWNER)) {
                *at = found.nextIdle;
                found.idle = false;
                return &found;
            }
        }
    }
    void* const memory = std::malloc(sizeof(heap));
    if (!memory)
        return nullptr;
    heap* const made = std::construct_at(static_cast<heap*>(memory));
    std::lock_guard const guard(lock);
    made->nextAll = std::exchange(all, made);
    return made;
}

void block_cache::commons::leave(heap& left) noexcept
{
    std::lock_guard const guard(lock);
    left.idle = true;
    left.nextIdle = std::exchange(idle, &left);
}

bool block_cache::commons::take_kept(heap& taker, span*& from, size_t& section) noexcept
{
    std::lock_guard const guard(lock);
    if (keptCount == 0)
        return false;
    note_held(taker, true);
    std::tie(from, section) = kept[--keptCount];
    hold_kept(*from, section);
    return true;
}

bool block_cache::commons::take_section(heap& taker, span*& from, size_t& section) noexcept
{
    span* unused = nullptr;
    bool asksForLargePages = false;
    {
        std::unique_lock guard(lock);
        span* taken = with_uncut_section(from);
        if (!taken) {
            // A large block is taken from the heap outside the lock; where another thread has given one meanwhile,
            // the section is taken from that one and this one goes back.
            size_t const asked = systemPages.large_pages_due();
            bool const large = asked != 0;
            guard.unlock();
            span* const fresh = span::allocate(large);
            guard.lock();
            taken = with_uncut_section(nullptr);
            // One that goes unused, or that the heap did not give, takes none of the memory that went back.
            if (large && (taken || !fresh))
                systemPages.not_taken(asked);
            if (!fresh && !taken)
                return false;
            if (taken) {
                unused = fresh;
            } else {
                pool_span(*fresh);
                systemPages.taken_again(SPAN_BYTES);
                taken = fresh;
            }
        }
        note_held(taker, true);
        section = static_cast<size_t>(std::countr_zero(static_cast<unsigned>(taken->free & ~taken->kept)));
        auto const bit = static_cast<uint16_t>(1U << section);
        taken->free = static_cast<uint16_t>(taken->free & ~bit);
        ++taken->held;
        if ((taken->discarded & bit) != 0) {
            taken->discarded = static_cast<uint16_t>(taken->discarded & ~bit);
            systemPages.taken_again(span::SECTION_BYTES);
            // Backed anew in place of what went back: its block asks for large pages from now on, where it had
            // not, so that this section and every one backed after it has them.
            if (!taken->large && systemPages.large_pages_due() != 0)
                taken->large = asksForLargePages = true;
        }
        if (taken->free == 0)
            unpool_span(*taken);
        from = taken;
    }
    // Before the section's first page is cut, which has the system back it.
    if (asksForLargePages)
        platform::preferLargePages(from->memory, SPAN_BYTES);
    if (unused)
        span::deallocate(unused);
    return true;
}

void block_cache::commons::give_section(heap& holder, span& from, size_t section, bool servesLast) noexcept
{
    if (give_one(&holder, from, section, servesLast))
        give_back_beyond(&holder);
}

void block_cache::commons::give_back_beyond(heap const* giver) noexcept
{
    span* from = nullptr;
    size_t section = 0;
    while (take_beyond_bound(giver, from, section))
        give_one(nullptr, *from, section, false, giver);
}

size_t block_cache::commons::kept_for(heap const* giver, std::chrono::steady_clock::time_point now) const noexcept
{
    size_t room = 0;
    size_t ownRoom = 0;
    size_t othersMost = 0;
    for (heap const* each = all; each; each = each->nextAll) {
        if (each->idle)
            continue;
        size_t const most = most_held_lately(*each, now);
        size_t const more = most - std::min(most, each->sectionsHeld);
        if (each == giver) {
            ownRoom = more;
        } else {
            room += more;
            othersMost += most;
        }
    }
    if (othersMost * span::SECTION_BYTES > EMPTY_BYTES)
        room += ownRoom;
    return std::min(EMPTY_BYTES + room * span::SECTION_BYTES, MOST_KEPT * span::SECTION_BYTES);
}

void block_cache::commons::note_held(heap& counted, bool taken) noexcept
{
    auto const now = std::chrono::steady_clock::now();
    if (auto const since = now - counted.spanStart; since >= AT_WORK) {
        counted.mostHeldBefore = since < 2 * AT_WORK ? counted.mostHeld : 0;
        counted.mostHeld = counted.sectionsHeld;
        counted.spanStart = now;
    }
    counted.sectionsHeld = taken ? counted.sectionsHeld + 1 : counted.sectionsHeld - 1;
    counted.mostHeld = std::max(counted.mostHeld, counted.sectionsHeld);
}

size_t block_cache::commons::most_held_lately(heap const& each, std::chrono::steady_clock::time_point now) noexcept
{
    auto const since = now - each.spanStart;
    if (since >= 2 * AT_WORK)
        return 0;
    return since >= AT_WORK ? each.mostHeld : std::max(each.mostHeld, each.mostHeldBefore);
}

bool block_cache::commons::take_beyond_bound(heap const* giver, span*& from, size_t& section) noexcept
{
    std::lock_guard const guard(lock);
    size_t const keeps = emptyBytes.load(std::memory_order_relaxed);
    if (keeps <= EMPTY_BYTES || keeps <= kept_for(giver, std::chrono::steady_clock::now()))
        return false;
    std::tie(from, section) = kept[0];
    std::shift_left(kept, kept + keptCount--, 1);
    hold_kept(*from, section);
    return true;
}

void block_cache::commons::hold_kept(span& taken, size_t section) noexcept
{
    auto const bit = static_cast<uint16_t>(1U << section);
    taken.free = static_cast<uint16_t>(taken.free & ~bit);
    taken.kept = static_cast<uint16_t>(taken.kept & ~bit);
    ++taken.held;
    emptyBytes.fetch_sub(span::SECTION_BYTES, std::memory_order_relaxed);
    if (taken.free == 0)
        unpool_span(taken);
}

bool block_cache::commons::give_one(heap* holder, span& from, size_t section, bool servesLast,
                                    heap const* giver) noexcept
{
    if (holder)
        giver = holder;
    auto const bit = static_cast<uint16_t>(1U << section);
    span* freed = nullptr;
    span* evicted = nullptr;
    bool release = false;
    bool keepsTooMuch = false;
    {
        std::unique_lock guard(lock);
        if (holder)
            note_held(*holder, false);
        bool const touched = from.sections[section].cut != 0;
        size_t const bound = emptyBytes.load(std::memory_order_relaxed) + span::SECTION_BYTES > EMPTY_BYTES
                                 ? kept_for(giver, std::chrono::steady_clock::now())
                                 : EMPTY_BYTES;
        bool beyondBound = emptyBytes.load(std::memory_order_relaxed) + span::SECTION_BYTES > bound;
        // A section of a block that heaps still hold is kept rather than those of a block that none holds, which
        // goes back whole.
        if (touched && beyondBound && from.held != 1 && (evicted = unheld_with_kept())) {
            take_out(*evicted);
            beyondBound = emptyBytes.load(std::memory_order_relaxed) + span::SECTION_BYTES > bound;
        }
        if (!touched) {
        } else if (!beyondBound) {
            emptyBytes.fetch_add(span::SECTION_BYTES, std::memory_order_relaxed);
            from.kept = static_cast<uint16_t>(from.kept | bit);
            std::shift_right(kept, kept + ++keptCount, servesLast ? 1 : 0);
            kept[servesLast ? 0 : keptCount - 1] = {&from, section};
        } else if (from.held != 1) {
            // Held as it is given back to the system outside the lock, so that no heap takes it meanwhile, nor
            // does the block go back to the heap.
            guard.unlock();
            platform::discardPages(from.memory + section * span::SECTION_BYTES, span::SECTION_BYTES);
            guard.lock();
            from.discarded = static_cast<uint16_t>(from.discarded | bit);
            systemPages.given_back(span::SECTION_BYTES, span::SECTION_BYTES);
        }
        from.backed =
            static_cast<uint16_t>(touched && (from.discarded & bit) == 0 ? from.backed | bit : from.backed & ~bit);
        if ((from.kept & bit) == 0)
            from.sections[section] = {};
        from.free = static_cast<uint16_t>(from.free | bit);
        --from.held;
        // First among the blocks that sections are taken from, so that the sections given back last, whose memory
        // was touched last, serve first.
        if (from.pooled)
            unpool_span(from);
        pool_span(from);
        // A block that gave sections back to the system goes back whole, rather than keep its place for what is
        // left.
        if (from.held == 0 && (beyondBound || from.discarded != 0)) {
            take_out(from);
            freed = &from;
        }
        release = systemPages.release_due();
        keepsTooMuch = emptyBytes.load(std::memory_order_relaxed) > bound;
    }
    if (freed)
        span::deallocate(freed);
    if (evicted)
        span::deallocate(evicted);
    if (release)
        platform::releaseFreeMemory();
    return keepsTooMuch;
}

block_cache::span* block_cache::commons::with_uncut_section(span* near) const noexcept
{
    if (near && near->pooled && (near->free & ~near->kept) != 0)
        return near;
    span* found = pool;
    while (found && (found->free & ~found->kept) == 0)
        found = found->next;
    return found;
}

block_cache::span* block_cache::commons::unheld_with_kept() const noexcept
{
    for (span* each = pool; each; each = each->next)
        if (each->held == 0 && each->kept != 0)
            return each;
    return nullptr;
}

void block_cache::commons::take_out(span& whole) noexcept
{
    unpool_span(whole);
    emptyBytes.fetch_sub(static_cast<size_t>(std::popcount(whole.kept)) * span::SECTION_BYTES,
                         std::memory_order_relaxed);
    keptCount = static_cast<size_t>(
        std::ranges::remove_if(kept, kept + keptCount, [&](auto const& each) { return each.first == &whole; }).begin() -
        kept);
    // The sections that never went back to the system go back to the heap, and of them those that the system backs
    // go back to the system with the block; the others, which no page was cut from, it never backed.
    size_t const undiscarded = span::SECTIONS - static_cast<size_t>(std::popcount(whole.discarded));
    systemPages.given_back(undiscarded * span::SECTION_BYTES,
                           static_cast<size_t>(std::popcount(whole.backed)) * span::SECTION_BYTES);
    whole.kept = 0;
}

void block_cache::commons::pool_span(span& added) noexcept
{
    added.pooled = true;
    link<&span::next, &span::previous>(added, pool, nullptr);
}

void block_cache::commons::unpool_span(span& removed) noexcept
{
    removed.pooled = false;
    unlink<&span::next, &span::previous>(removed, pool);
}

constinit block_cache::commons block_cache::s_commons;

size_t block_cache::given_back_lately() noexcept
{
    std::lock_guard const guard(s_commons.lock);
    return s_commons.systemPages.given_back_lately(std::chrono::steady_clock::now());
}

} // namespace zelk::internal
