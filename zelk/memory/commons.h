#pragma once

#include "zelk/memory/block_cache.h"
#include "zelk/memory/span.h"
#include "zelk/memory/system_pages.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <utility>

namespace zelk::internal {

/// What all threads share, under one lock that none holds across a fault, a call into the system or a walk over
/// blocks: the large blocks with sections that no heap holds, which a heap takes and gives back one at a time, once
/// for each 2 MB, with the sections kept backed among them; and the heaps, with those of no thread, which a thread
/// takes when it starts and leaves when it ends. The lock is taken for nothing else, so that threads that make and drop
/// objects of their own meet on it only once for each 2 MB that they take or give back.
struct block_cache::commons {
    std::mutex lock;
    span* pool = nullptr;
    heap* idle = nullptr;
    heap* all = nullptr;
    /// The bytes of the sections kept backed, that no heap holds: changed under the lock, and read outside it to tell
    /// whether to ask for one.
    std::atomic<size_t> emptyBytes{0};
    /// Those sections, the one kept last last, so that the memory touched last serves first: within the bound of empty
    /// sections, and past it as many as the other threads at work are about to take again.
    static constexpr size_t MOST_KEPT = KEPT_AT_WORK_BYTES / span::SECTION_BYTES;
    std::pair<span*, size_t> kept[MOST_KEPT]{};
    size_t keptCount = 0;
    /// What went back to the heap and the system and was taken again.
    system_pages systemPages;

    /// A heap for a thread that starts: one that an ended thread left, else a new one; null where there is no memory.
    heap* adopt() noexcept;

    void leave(heap& left) noexcept;

    /// A section that no heap holds and that the process keeps backed, cut whole, its pages as they were laid out;
    /// false where there is none.
    bool take_kept(heap& taker, span*& from, size_t& section) noexcept;

    /// A section that no heap holds, none of whose pages is cut, for a heap to cut pages from: of `from`, the block
    /// that the heap last cut from, where it has one, so that a heap's pages lie together; else of another block, or
    /// of a new one where no block has one. False where the C heap has no memory for one.
    bool take_section(heap& taker, span*& from, size_t& section) noexcept;

    /// Takes back a section of `from` that `holder` held, none of whose pages is in use and none in a list; it may be
    /// cut in part. Within what the process keeps it is kept backed, its pages as they were laid out, to serve before
    /// those kept earlier, or after all, `servesLast`; beyond it, it goes back to the system, or its large block, where
    /// no heap holds another section of it, to the C heap. After each 64 MB so given back and not taken again, the
    /// heap's free pages go back to the system. Then, where the process keeps more than it would now, as the threads
    /// at work have taken again what they were about to or have stopped, the sections kept longest go back too.
    void give_section(heap& holder, span& from, size_t section, bool servesLast = false) noexcept;

    /// Gives back the sections kept longest while the process keeps more than it would for sections that `giver`
    /// gives back, or null: a thread that ends no longer counts among those at work.
    void give_back_beyond(heap const* giver) noexcept;

    /// The bytes of empty sections that the process keeps backed where `giver`, or none, gives one back: the bound of
    /// empty sections kept for any thread, and beside it, for each other thread at work, as many as it held at most
    /// lately beyond what it holds now, which it is about to take again, as a thread that reads and drops documents one
    /// after another does. Where the other threads at work held more than the bound at most lately between them, many
    /// documents are in flight at once, and the giver's own are kept for it too; a thread at work alone keeps only the
    /// bound. A thread is at work while it has taken or given back a section within the last `AT_WORK` or the one
    /// before it, until it ends.
    size_t kept_for(heap const* giver, std::chrono::steady_clock::time_point now) const noexcept;

private:
    static constexpr std::chrono::steady_clock::duration AT_WORK = std::chrono::seconds(1);

    /// Under the lock: counts a section more or less that `counted` holds, and the most that it held at once in the
    /// current span of `AT_WORK`.
    static void note_held(heap& counted, bool taken) noexcept;

    /// Under the lock: the most sections that `each` held at once in the last two spans of `AT_WORK`; none once it
    /// has taken or given back none for that long.
    static size_t most_held_lately(heap const& each, std::chrono::steady_clock::time_point now) noexcept;

    /// Takes the section kept longest out of those kept, as a heap would, where the process keeps more than it would
    /// for one that `giver` gives back; false where it does not.
    bool take_beyond_bound(heap const* giver, span*& from, size_t& section) noexcept;

    /// Under the lock: counts a section of `taken`, out of the list of those kept, as held and no longer kept.
    void hold_kept(span& taken, size_t section) noexcept;

    /// `give_section` for one section, which `holder` held, or none where it comes from those kept; true where the
    /// process then keeps more than it would for the next section that `giver` gives back.
    bool give_one(heap* holder, span& from, size_t section, bool servesLast, heap const* giver = nullptr) noexcept;

    /// Under the lock: a block with a section that no heap holds and none of whose pages is cut, or null: `near`
    /// where it is one, else the one that a section went back to last.
    span* with_uncut_section(span* near) const noexcept;

    /// Under the lock: a block of which no heap holds a section and some are kept, or null.
    span* unheld_with_kept() const noexcept;

    /// Under the lock: takes `whole`, of which no heap holds a section, out of the blocks that sections are taken from,
    /// to go back to the C heap.
    void take_out(span& whole) noexcept;

    void pool_span(span& added) noexcept;

    void unpool_span(span& removed) noexcept;
};

} // namespace zelk::internal
