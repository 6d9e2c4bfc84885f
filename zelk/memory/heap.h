#pragma once

#include "zelk/memory/block_cache.h"
#include "zelk/memory/linked_list.h"
#include "zelk/memory/page.h"
#include "zelk/memory/prefix.h"
#include "zelk/memory/span.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zelk::internal {

/// The pages of one thread, which it alone cuts, fills its magazines from and takes blocks back into, with no lock:
/// those of the sections that it holds. A block freed on another thread than the one whose heap its page lies in goes
/// home in a run with the blocks of its page that were freed beside it, linked through their first words and pushed
/// with one exchange, and the heap takes what was pushed home in one go when it next fills a magazine. A section none
/// of whose pages is in use goes back from its heap to be taken by any heap. A thread that ends leaves its heap to the
/// next thread that starts; until then, a thread that frees into it takes what was freed into it home itself. A heap
/// lives as long as the process, so that a block can always be sent home.
struct block_cache::heap {
    // The mark of an object moves between an entry and a page's marks as the lowest bit, shifted into place.
    static_assert(LEFT_BY_OBJECT == 1);

    /// Who may touch the pages: no thread, the thread that the heap is of, or one that takes home what was freed into
    /// a heap of no thread.
    enum holder : uint8_t { NOBODY, OWNER, CLAIMANT };

    page* partlyFree[PAGE_CLASSES]{};
    page* empty[PAGE_CLASSES]{};
    /// The section that pages are cut from, or none.
    span* cutFrom = nullptr;
    size_t cutting = 0;
    /// The blocks freed on other threads, each linked to the next through its first word; the runs that each thread
    /// pushed lie one after another.
    alignas(64) std::atomic<uintptr_t> remote{0};
    /// The magazines that other threads filled with blocks of the heap's pages alone, each linked to the next through
    /// the first word of its first block.
    std::atomic<magazine*> remoteMagazines{nullptr};
    std::atomic<uint8_t> holder{OWNER};
    /// Whether a thread is among the heap's pages, so that the child of a fork, whose memory is a copy taken at one
    /// instant, leaves alone a heap whose lists a thread of the parent was changing.
    std::atomic<bool> inside{false};
    /// Under the lock that all threads share: among the heaps of no thread, and among all heaps.
    bool idle = false;
    heap* nextIdle = nullptr;
    heap* nextAll = nullptr;
    /// Under that lock too: the sections that the heap holds, the most that it held at once in the span of time that
    /// started at `spanStart` and in the one before it, as `commons::note_held` counts them.
    size_t sectionsHeld = 0;
    size_t mostHeld = 0;
    size_t mostHeldBefore = 0;
    std::chrono::steady_clock::time_point spanStart{};

    /// Fills `loaded`, which is empty, with blocks of the class in the order in which they lie, first from a page
    /// with blocks to hand out, then from an empty one of the class, of another class, or a new one. Fills none where
    /// the heap has no memory for a page.
    void fill(size_t kind, magazine& loaded) noexcept
    {
        // Taken down from the top, so that the block that lies first is the last entry, handed out first; moved down
        // to the loaded ones where the heap has fewer.
        uintptr_t* const top = loaded.entries + magazine::CAPACITY;
        size_t const taken = take_blocks(kind, top, magazine::CAPACITY - loaded.count);
        if (loaded.count + taken != magazine::CAPACITY)
            std::copy(top - taken, top, loaded.entries + loaded.count);
        loaded.count += taken;
    }

    /// One block of a page class beyond the kept ones, taken as `fill` takes them, or 0 where the heap has no memory
    /// for a page.
    uintptr_t take_block(size_t kind) noexcept
    {
        // The common case: a page of the class with a free block, and nothing to take home first.
        if (page* const source = partlyFree[kind]; source && remote.load(std::memory_order_relaxed) == 0 &&
                                                   remoteMagazines.load(std::memory_order_relaxed) == nullptr) {
            for (size_t word = 0; word < page::WORDS; ++word) {
                if (uint64_t const bits = source->free[word]; bits != 0) {
                    auto const bit = static_cast<size_t>(std::countr_zero(bits));
                    source->free[word] = bits & (bits - 1);
                    source->byObject[word] &= ~(uint64_t{1} << bit);
                    if (++source->used == source->capacity)
                        unlist(*source);
                    return source->block(word * 64 + bit);
                }
            }
        }
        uintptr_t taken = 0;
        return take_blocks(kind, &taken + 1, 1) != 0 ? taken & ~LEFT_BY_OBJECT : 0;
    }

    /// Sends home a block of a page class beyond the kept ones, freed on a thread whose heap is `mine`, or null: to its
    /// page at once where the page is `mine`, else onto the heap of its page as a run of one.
    static void send_home(heap* mine, page& home, uintptr_t raw) noexcept
    {
        if (home.owner == mine) {
            take_back(home, raw);
            mine->settle(home, 1);
        } else {
            home.owner->push(&raw, 1);
        }
    }

    /// Takes up to `room` blocks of the class into the entries below `top`, the one that lies first at the top, in the
    /// order in which they lie, first from a page with blocks to hand out, then from an empty one of the class, of
    /// another class, or a new one, after what other threads freed into the heap has come home; fewer where the heap
    /// has no memory for a page. How many it took.
    size_t take_blocks(size_t kind, uintptr_t* top, size_t room) noexcept
    {
        take_home();
        size_t count = 0;
        while (count != room) {
            // A section that the process keeps is taken before an empty page of another class: the blocks of the
            // class that a thread dropped lie in its pages of the class, which then serve before the other pages of
            // the sections that it took, as they did for it.
            page* source = page_to_fill_from(kind);
            if (!source && take_kept_section())
                source = page_to_fill_from(kind);
            if (!source) {
                page* made = take_empty_page();
                if (!made)
                    made = cut_page();
                if (!made)
                    break;
                lay_out(*made, kind);
                list(*made, page::listed::PARTLY_FREE);
                source = made;
            }
            count += hand_out(*source, top - count, room - count);
        }
        return count;
    }

    /// Takes back the blocks of a magazine, freed on a thread whose heap is `mine`, or null. The blocks freed one after
    /// another mostly lie in one page: each run of them goes at once to its page where the page is `mine`, else onto
    /// the heap of its page. A block that the C heap gave goes back to it.
    static void give_back(heap* mine, magazine const& given) noexcept
    {
        if (mine)
            mine->take_home();
        bool fromHeap = false;
        // Only the first block of a run is read for its page, the others lying within its bytes.
        for (size_t index = 0; index < given.count;) {
            uintptr_t const raw = given.entries[index] & ~LEFT_BY_OBJECT;
            page* const found = prefix::home_of(raw);
            if (!found) {
                fromHeap = true;
                ++index;
                continue;
            }
            page& home = *found;
            uintptr_t const* const run = given.entries + index;
            uintptr_t const* const end = given.entries + given.count;
            if (home.owner == mine) {
                index = static_cast<size_t>(mine->take_back_run(home, run, end) - given.entries);
            } else {
                size_t const count = run_in(home, run, end);
                index += count;
                home.owner->push(run, count);
            }
        }
        if (fromHeap)
            for (size_t index = 0; index < given.count; ++index)
                if (uintptr_t const raw = given.entries[index] & ~LEFT_BY_OBJECT; !prefix::home_of(raw)) {
                    auto* const block = reinterpret_cast<std::byte*>(raw);
                    unpoison(block + PREFIX, block_size(class_in_prefix(block)) - PREFIX);
                    std::free(block);
                }
    }

    /// Where every block of the full magazine `full`, freed on a thread whose heap is `mine`, lies in the pages of one
    /// other heap, hands the magazine to that heap whole, with one exchange, and puts an empty one in its place; the
    /// heap then reads the addresses in the order in which they lie in the magazine, rather than each block for the
    /// next. False where the blocks are of this heap, of several or of the C heap, or where there is no memory for
    /// another magazine.
    static bool hand_over(heap* mine, magazine*& full) noexcept
    {
        heap* to = nullptr;
        for (size_t index = 0; index < full->count;) {
            page* const home = prefix::home_of(full->entries[index] & ~LEFT_BY_OBJECT);
            if (!home || home->owner == mine || (to && home->owner != to))
                return false;
            to = home->owner;
            index += run_in(*home, full->entries + index, full->entries + full->count);
        }
        if (!to)
            return false;
        auto* const spare = static_cast<magazine*>(std::malloc(sizeof(magazine)));
        if (!spare)
            return false;
        spare->count = 0;
        to->push(std::exchange(full, spare));
        return true;
    }

    /// Takes home the blocks that other threads freed into the heap: the magazines handed to it, and the runs pushed
    /// in the order in which they were pushed.
    void take_home() noexcept
    {
        if (remoteMagazines.load(std::memory_order_relaxed) != nullptr) {
            magazine* each = remoteMagazines.exchange(nullptr, std::memory_order_acquire);
            while (each) {
                auto* const next = reinterpret_cast<magazine*>(link_of(each->entries[0]));
                for (uintptr_t const* run = each->entries; run != each->entries + each->count;)
                    run = take_back_run(*prefix::home_of(*run & ~LEFT_BY_OBJECT), run, each->entries + each->count);
                std::free(std::exchange(each, next));
            }
        }
        if (remote.load(std::memory_order_relaxed) == 0)
            return;
        uintptr_t entry = remote.exchange(0, std::memory_order_acquire);
        page* run = nullptr;
        size_t count = 0;
        while (entry != 0) {
            uintptr_t const next = link_of(entry);
            page* const home = prefix::home_of(entry & ~LEFT_BY_OBJECT);
            if (home != run) {
                if (run)
                    settle(*run, count);
                run = home;
                count = 0;
            }
            take_back(*home, entry);
            ++count;
            entry = next;
        }
        if (run)
            settle(*run, count);
    }

    /// The thread of the heap ends, its magazines handed back: it takes home what was freed into it, gives back the
    /// section that it was cutting where none of its pages is in use, and leaves the heap to the next thread.
    void leave() noexcept;

    /// Takes home what was freed into a heap of no thread, unless a thread has it; then looks again, for what was
    /// pushed while it had it.
    void take_home_unheld() noexcept
    {
        while (remote.load() != 0 || remoteMagazines.load() != nullptr) {
            uint8_t expected = NOBODY;
            if (!holder.compare_exchange_strong(expected, CLAIMANT))
                return;
            inside.store(true);
            take_home();
            inside.store(false, std::memory_order_release);
            holder.store(NOBODY);
        }
    }

private:
    /// Pushes a run of blocks of one of the heap's pages, freed on another thread, with one exchange; where the heap is
    /// of no thread, takes them home.
    void push(uintptr_t const* run, size_t count) noexcept
    {
        for (size_t index = 0; index + 1 < count; ++index)
            set_link(run[index], run[index + 1]);
        uintptr_t head = remote.load(std::memory_order_relaxed);
        do
            set_link(run[count - 1], head);
        while (!remote.compare_exchange_weak(head, run[0], std::memory_order_seq_cst, std::memory_order_relaxed));
        if (holder.load() == NOBODY)
            take_home_unheld();
    }

    /// The same for a magazine of blocks of the heap's pages alone, which the heap frees once it has taken them home.
    void push(magazine* full) noexcept
    {
        magazine* head = remoteMagazines.load(std::memory_order_relaxed);
        do
            set_link(full->entries[0], reinterpret_cast<uintptr_t>(head));
        while (
            !remoteMagazines.compare_exchange_weak(head, full, std::memory_order_seq_cst, std::memory_order_relaxed));
        if (holder.load() == NOBODY)
            take_home_unheld();
    }

    /// Marks free in `home`, the heap's page that the block of the entry at `run` lies in, that block and those of the
    /// entries after it up to `end` that lie in the page too, and counts them back; the first entry past them. Each
    /// entry is read once, both to tell whether it lies in the page and to mark it.
    uintptr_t const* take_back_run(page& home, uintptr_t const* run, uintptr_t const* end) noexcept
    {
        // A block lies in the page where it lies past its first block and within its bytes, its header holding none.
        uintptr_t const first = home.block(0);
        size_t const within = PAGE_BYTES - home.first;
        uint64_t const byBlock = reciprocal(home.kind);
        uint64_t* const free = home.free;
        uint64_t* const byObject = home.byObject;
        uintptr_t const* each = run;
        for (; each != end; ++each) {
            uintptr_t const entry = *each;
            uintptr_t const offset = (entry & ~LEFT_BY_OBJECT) - first;
            if (offset >= within)
                break;
            auto const index = static_cast<size_t>((offset * byBlock) >> 32);
            free[index / 64] |= uint64_t{1} << (index % 64);
            // Without a branch, as the blocks that objects left and the others come mixed.
            byObject[index / 64] |= (entry & LEFT_BY_OBJECT) << (index % 64);
        }
        settle(home, static_cast<size_t>(each - run));
        return each;
    }

    /// The first word of a free block, which links it to the next one on its way home, with that one's bit of an
    /// object. An object keeps its lock word and flags past its first line, which its class and its table of methods
    /// fill when it is made, so that they stay free.
    static void set_link(uintptr_t entry, uintptr_t next) noexcept
    {
        auto* const word = static_cast<uintptr_t*>(user_block(entry));
        unpoison(word, sizeof(uintptr_t));
        *word = next;
        poison(word, sizeof(uintptr_t));
    }
    static uintptr_t link_of(uintptr_t entry) noexcept
    {
        auto const* const word = static_cast<uintptr_t const*>(user_block(entry));
        unpoison(word, sizeof(uintptr_t));
        uintptr_t const next = *word;
        poison(word, sizeof(uintptr_t));
        return next;
    }

    /// `offset` divided by the size of the class's blocks, of which it is a multiple below a page: by a multiplier
    /// whose error stays below one for every block of a page, the class's `reciprocal`.
    static size_t block_index(size_t offset, size_t kind) noexcept
    {
        return static_cast<size_t>((offset * reciprocal(kind)) >> 32);
    }
    static uint64_t reciprocal(size_t kind) noexcept
    {
        static constexpr auto reciprocals = [] {
            std::array<uint64_t, PAGE_CLASSES> table{};
            for (size_t each = 0; each < PAGE_CLASSES; ++each)
                table[each] = ((uint64_t{1} << 32) + block_size(each) - 1) / block_size(each);
            return table;
        }();
        return reciprocals[kind];
    }

    /// A page of the class with blocks to hand out, or null.
    page* page_to_fill_from(size_t kind) noexcept
    {
        if (page* const partly = partlyFree[kind])
            return partly;
        page* const reused = empty[kind];
        if (!reused)
            return nullptr;
        unlist(*reused);
        ++reused->from->sections[reused->from->section_of(*reused)].busy;
        list(*reused, page::listed::PARTLY_FREE);
        return reused;
    }

    /// An empty page of any class, out of its list, or null.
    page* take_empty_page() noexcept
    {
        for (page* const spare : empty) {
            if (spare) {
                unlist(*spare);
                ++spare->from->sections[spare->from->section_of(*spare)].busy;
                return spare;
            }
        }
        return nullptr;
    }

    /// Takes a section that another heap emptied, or this one, and that the process keeps backed, with its pages as
    /// they were laid out, into the lists of empty pages; false where none is kept.
    bool take_kept_section() noexcept;

    /// A new page, in no list, from the section that pages are cut from, or from a new one; null where there is none.
    page* cut_page() noexcept;

    /// Makes `made`, which no thread reaches, a page of free blocks of the class.
    void lay_out(page& made, size_t kind) noexcept
    {
        // A page of another class, which was poisoned but for its start, is written again.
        unpoison(&made, PAGE_BYTES);
        auto const start = reinterpret_cast<uintptr_t>(&made);
        uintptr_t const firstBlock = (start + sizeof(page) + PREFIX + STEP - 1) / STEP * STEP - PREFIX;
        made.owner = this;
        made.list = page::listed::NOWHERE;
        made.kind = static_cast<uint8_t>(kind);
        made.first = static_cast<uint16_t>(firstBlock - start);
        made.capacity = static_cast<uint16_t>((PAGE_BYTES - made.first) / block_size(kind));
        made.used = 0;
        std::ranges::fill(made.free, 0);
        std::ranges::fill(made.byObject, 0);
        for (size_t index = 0; index < made.capacity; ++index) {
            made.free[index / 64] |= uint64_t{1} << (index % 64);
            *reinterpret_cast<prefix*>(made.block(index)) = {.kind = kind < CLASSES_COUNT ? kind : UNCACHED,
                                                             .home = &made};
        }
        poison(reinterpret_cast<std::byte const*>(&made) + made.first, PAGE_BYTES - made.first);
    }

    /// Hands out up to `room` of the page's free blocks into the entries below `top`, down from it in the order in
    /// which they lie; a page with none left leaves the list. How many it handed out. The blocks of each word of the
    /// page's marks are taken at once, so that each block takes only the writing of its entry.
    size_t hand_out(page& source, uintptr_t* top, size_t room) noexcept
    {
        size_t const size = block_size(source.kind);
        size_t taken = 0;
        for (size_t word = 0; word < page::WORDS && taken != room; ++word) {
            uint64_t bits = source.free[word];
            if (bits == 0)
                continue;
            auto count = static_cast<size_t>(std::popcount(bits));
            if (count > room - taken) {
                // The first of them, as many as there is room for.
                count = room - taken;
                uint64_t past = bits;
                for (size_t each = count; each != 0; --each)
                    past &= past - 1;
                bits ^= past;
            }
            uint64_t const byObject = source.byObject[word];
            source.free[word] ^= bits;
            source.byObject[word] = byObject & ~bits;
            taken += count;
            uintptr_t const first = source.block(word * 64);
            if (bits == ~uint64_t{0}) {
                // Every block of the word, as of a page whose blocks all came back: each lies past the one before.
                uintptr_t at = first;
                for (size_t bit = 0; bit != 64; ++bit, at += size)
                    *--top = at | ((byObject >> bit) & LEFT_BY_OBJECT);
                continue;
            }
            for (; bits != 0; bits &= bits - 1) {
                auto const bit = static_cast<uint32_t>(std::countr_zero(bits));
                *--top = (first + bit * size) | ((byObject >> bit) & LEFT_BY_OBJECT);
            }
        }
        source.used = static_cast<uint16_t>(source.used + taken);
        if (source.used == source.capacity)
            unlist(source);
        return taken;
    }

    /// How many of the entries from `entries` on lie in `home`, up to the first that does not or to `end`.
    static size_t run_in(page const& home, uintptr_t const* entries, uintptr_t const* end) noexcept
    {
        auto const start = reinterpret_cast<uintptr_t>(&home);
        uintptr_t const* each = entries;
        while (each != end && (*each & ~LEFT_BY_OBJECT) - start < PAGE_BYTES)
            ++each;
        return static_cast<size_t>(each - entries);
    }

    /// Marks the block of `entry` free in `home`, the page that it lies in.
    static void take_back(page& home, uintptr_t entry) noexcept
    {
        size_t const index = block_index((entry & ~LEFT_BY_OBJECT) - home.block(0), home.kind);
        uint64_t const mask = uint64_t{1} << (index % 64);
        home.free[index / 64] |= mask;
        if ((entry & LEFT_BY_OBJECT) != 0)
            home.byObject[index / 64] |= mask;
    }

    /// Counts `taken` blocks back into `home`, which had them in use. An emptied page is kept empty; where that leaves
    /// its section with no page in use, cut whole or no longer being cut, the section goes back to its large block.
    void settle(page& home, size_t taken) noexcept;

    /// Gives a section of `from` back to its large block, none of its pages in use, its pages out of their lists.
    void give_up(span& from, size_t section, bool servesLast = false) noexcept;

    page*& head_of(page& listed) noexcept
    {
        return listed.list == page::listed::EMPTY ? empty[listed.kind] : partlyFree[listed.kind];
    }

    void list(page& added, page::listed where) noexcept
    {
        added.list = where;
        link<&page::next, &page::previous>(added, head_of(added), nullptr);
    }

    void unlist(page& removed) noexcept
    {
        unlink<&page::next, &page::previous>(removed, head_of(removed));
        removed.list = page::listed::NOWHERE;
    }
};

} // namespace zelk::internal
