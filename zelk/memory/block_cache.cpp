#include "zelk/memory/block_cache.h"

#include "platform/System.h"
#include "zelk/base/lock_across_fork.h"
#include "zelk/memory/block_allocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zelk::internal {
namespace {

#if defined(WSHARED_NO_BLOCK_CACHE)
// Every block from the C heap: the address sanitizer's build, whose heap keeps freed blocks apart for a while and so
// finds a use after free longer, and the build that compares the two.
constexpr bool CACHED = false;
#else
constexpr bool CACHED = true;
#endif

/// Links `added` into a list through its members `next` and `previous`, at `at`: the list's head, where `before` is
/// null, or the `next` of `before`.
template <auto next, auto previous, class Item>
void link(Item& added, Item*& at, std::type_identity_t<Item>* before) noexcept
{
    added.*previous = before;
    added.*next = at;
    if (at)
        at->*previous = &added;
    at = &added;
}

/// Takes `removed` out of the list whose head is `head`.
template <auto next, auto previous, class Item>
void unlink(Item& removed, Item*& head) noexcept
{
    if (removed.*previous)
        removed.*previous->*next = removed.*next;
    else
        head = removed.*next;
    if (removed.*next)
        removed.*next->*previous = removed.*previous;
}

} // namespace

/// What precedes a block: its class, which only the builds that check a block's class when it is freed read, and the
/// page that it lies in, or null for a block that the heap gave.
struct block_cache::prefix {
    size_t kind;
    page* home;

    /// The page that the prefix of a block names, read past the sanitizer, which keeps the prefix out of reach.
    [[gnu::no_sanitize_address]] static page* home_of(uintptr_t raw) noexcept
    {
        return reinterpret_cast<prefix const*>(raw)->home;
    }
};

/// A large block of the C heap whose sections of one large page each the heaps take, one at a time, and cut their pages
/// from in the order in which they lie; the system backs a section whole when its first page is cut, with its large
/// pages where the block asked for them. A section none of whose pages is in use
/// goes back from its heap to the block, to be taken again by any heap: kept as it is within the bound of empty
/// sections, else given back to the system, which backs it anew when it is taken again. The block goes back to the C
/// heap once no heap holds any of its sections, beyond the bound or where one of them went back to the system.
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
    /// backed for the next objects and those given back to the system; how many a heap holds; whether the block is
    /// among those that sections are taken from, which it is while it has a section that no heap holds; and whether it
    /// asked the system for its large pages, which it then does for as long as it lives.
    uint16_t free;
    uint16_t kept;
    uint16_t discarded;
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
};

/// The start of a page of blocks of one class.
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

/// The pages of one thread, which it alone takes from and gives back to, with no lock; and the blocks of its pages that
/// other threads freed, in runs that each pushed at once, which it takes home in one go when it next fills a
/// magazine. A thread that ends leaves its heap to the next thread that starts; until then, a thread that frees into it
/// takes what was freed into it home itself. A heap lives as long as the process, so that a block can always be sent
/// home.
struct block_cache::heap {
    /// Who may touch the pages: no thread, the thread that the heap is of, or one that takes home what was freed into
    /// a heap of no thread.
    enum holder : uint8_t { NOBODY, OWNER, CLAIMANT };

    page* partlyFree[CLASSES_COUNT]{};
    page* empty[CLASSES_COUNT]{};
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
        take_home();
        while (loaded.count != magazine::CAPACITY) {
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
            hand_out(*source, loaded);
        }
        std::reverse(loaded.entries, loaded.entries + loaded.count);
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
            size_t const count = run_in(home, run, given.entries + given.count);
            index += count;
            if (home.owner == mine) {
                mine->take_back_run(home, run, count);
            } else {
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
                for (size_t index = 0; index < each->count;) {
                    page& home = *prefix::home_of(each->entries[index] & ~LEFT_BY_OBJECT);
                    size_t const count = run_in(home, each->entries + index, each->entries + each->count);
                    take_back_run(home, each->entries + index, count);
                    index += count;
                }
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

    /// Marks the `count` blocks of `run` free in `home`, the heap's page that they lie in, and counts them back.
    void take_back_run(page& home, uintptr_t const* run, size_t count) noexcept
    {
        for (uintptr_t const entry : std::span(run, count))
            take_back(home, entry);
        settle(home, count);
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
    /// whose error stays below one for every block of a page.
    static size_t block_index(size_t offset, size_t kind) noexcept
    {
        static constexpr auto reciprocals = [] {
            std::array<uint64_t, CLASSES_COUNT> table{};
            for (size_t each = 0; each < CLASSES_COUNT; ++each)
                table[each] = ((uint64_t{1} << 32) + block_size(each) - 1) / block_size(each);
            return table;
        }();
        return static_cast<size_t>((offset * reciprocals[kind]) >> 32);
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
            *reinterpret_cast<prefix*>(made.block(index)) = {.kind = kind, .home = &made};
        }
        poison(reinterpret_cast<std::byte const*>(&made) + made.first, PAGE_BYTES - made.first);
    }

    /// Hands out the page's free blocks into `loaded`, in the order in which they lie, until it is full; a page with
    /// none left leaves the list.
    void hand_out(page& source, magazine& loaded) noexcept
    {
        size_t const room = magazine::CAPACITY - loaded.count;
        size_t taken = 0;
        for (size_t word = 0; word < page::WORDS && taken != room; ++word) {
            uint64_t bits = source.free[word];
            while (bits != 0 && taken != room) {
                auto const bit = static_cast<size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                uint64_t const mask = uint64_t{1} << bit;
                loaded.entries[loaded.count++] =
                    source.block(word * 64 + bit) | ((source.byObject[word] & mask) != 0 ? LEFT_BY_OBJECT : 0);
                source.free[word] &= ~mask;
                source.byObject[word] &= ~mask;
                ++taken;
            }
        }
        source.used = static_cast<uint16_t>(source.used + taken);
        if (source.used == source.capacity)
            unlist(source);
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

/// What all threads share, under one lock that none holds across a fault, a call into the system or a walk over
/// blocks: the large blocks with sections that no heap holds, which a heap takes and gives back one at a time, once
/// for each 2 MB; and the heaps, with those of no thread, which a thread takes when it starts and leaves when it ends.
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
    /// What went back to the heap or to the system, less what came from them again, since the heap's free pages last
    /// went back to the system.
    size_t releasedBytes = 0;
    /// What went back to the system, of the sections and large blocks, less what was taken again in its place on
    /// the system's large pages, and when the last of it went: it lapses `GIVEN_BACK_LAPSE` after that. Within that
    /// time a 2 MB page given back is cleared again in less time than 2 MB of small pages take to fault in; after it,
    /// in more.
    size_t givenBackBytes = 0;
    std::chrono::steady_clock::time_point givenBackAt{};
    static constexpr std::chrono::steady_clock::duration GIVEN_BACK_LAPSE = std::chrono::seconds(3);

    /// Around a fork, the lock is taken first, so that no thread takes a section or a heap while the process is
    /// copied, and released after it in the parent. In the child, in which the thread that took it is the only one,
    /// it is made anew, and every other thread's heap is left to the next thread that starts, but for one that a
    /// thread was changing at the fork, which stays as it was.
    static void before_fork() { s_commons.lock.lock(); }
    static void after_fork_in_parent() { s_commons.lock.unlock(); }
    static void after_fork_in_child()
    {
        commons& shared = s_commons;
        std::construct_at(&shared.lock);
        for (heap* each = shared.all; each; each = each->nextAll) {
            if (each == t_blocks._heap || each->inside.load(std::memory_order_relaxed))
                continue;
            each->holder.store(heap::NOBODY, std::memory_order_relaxed);
            if (!each->idle) {
                each->idle = true;
                each->nextIdle = std::exchange(shared.idle, each);
            }
        }
    }

    /// A heap for a thread that starts: one that an ended thread left, else a new one; null where there is no memory.
    heap* adopt() noexcept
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

    void leave(heap& left) noexcept
    {
        std::lock_guard const guard(lock);
        left.idle = true;
        left.nextIdle = std::exchange(idle, &left);
    }

    /// A section that no heap holds and that the process keeps backed, cut whole, its pages as they were laid out;
    /// false where there is none.
    bool take_kept(heap& taker, span*& from, size_t& section) noexcept
    {
        std::lock_guard const guard(lock);
        if (keptCount == 0)
            return false;
        note_held(taker, true);
        std::tie(from, section) = kept[--keptCount];
        hold_kept(*from, section);
        return true;
    }

    /// A section that no heap holds, none of whose pages is cut, for a heap to cut pages from: of `from`, the block
    /// that the heap last cut from, where it has one, so that a heap's pages lie together; else of another block, or
    /// of a new one where no block has one. False where the C heap has no memory for one.
    bool take_section(heap& taker, span*& from, size_t& section) noexcept
    {
        span* unused = nullptr;
        bool asksForLargePages = false;
        {
            std::unique_lock guard(lock);
            span* taken = with_uncut_section(from);
            if (!taken) {
                // A large block is taken from the heap outside the lock; where another thread has given one meanwhile,
                // the section is taken from that one and this one goes back.
                bool const large = large_pages_due();
                guard.unlock();
                span* const fresh = new_span(large);
                guard.lock();
                taken = with_uncut_section(nullptr);
                // One that goes unused, or that the heap did not give, takes none of the memory that went back.
                if (large && (taken || !fresh))
                    givenBackBytes += SPAN_BYTES;
                if (!fresh && !taken)
                    return false;
                if (taken) {
                    unused = fresh;
                } else {
                    pool_span(*fresh);
                    releasedBytes -= std::min(releasedBytes, SPAN_BYTES);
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
                releasedBytes -= std::min(releasedBytes, span::SECTION_BYTES);
                // Backed anew in place of what went back: its block asks for large pages from now on, where it had
                // not, so that this section and every one backed after it has them.
                if (!taken->large && large_pages_due())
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
            free_span(unused);
        return true;
    }

    /// Takes back a section of `from` that `holder` held, none of whose pages is in use and none in a list; it may be
    /// cut in part. Within what the process keeps it is kept backed, its pages as they were laid out, to serve before
    /// those kept earlier, or after all, `servesLast`; beyond it, it goes back to the system, or its large block, where
    /// no heap holds another section of it, to the C heap. After each 64 MB so given back and not taken again, the
    /// heap's free pages go back to the system. Then, where the process keeps more than it would now, as the threads
    /// at work have taken again what they were about to or have stopped, the sections kept longest go back too.
    void give_section(heap& holder, span& from, size_t section, bool servesLast = false) noexcept
    {
        if (give_one(&holder, from, section, servesLast))
            give_back_beyond(&holder);
    }

    /// Gives back the sections kept longest while the process keeps more than it would for sections that `giver`
    /// gives back, or null: a thread that ends no longer counts among those at work.
    void give_back_beyond(heap const* giver) noexcept
    {
        span* from = nullptr;
        size_t section = 0;
        while (take_beyond_bound(giver, from, section))
            give_one(nullptr, *from, section, false, giver);
    }

    /// The bytes of empty sections that the process keeps backed where `giver`, or none, gives one back: the bound of
    /// empty sections kept for any thread, and beside it, for each other thread at work, as many as it held at most
    /// lately beyond what it holds now, which it is about to take again, as a thread that reads and drops documents one
    /// after another does. Where the other threads at work held more than the bound at most lately between them, many
    /// documents are in flight at once, and the giver's own are kept for it too; a thread at work alone keeps only the
    /// bound. A thread is at work while it has taken or given back a section within the last `AT_WORK` or the one
    /// before it, until it ends.
    size_t kept_for(heap const* giver, std::chrono::steady_clock::time_point now) const noexcept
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

private:
    static constexpr std::chrono::steady_clock::duration AT_WORK = std::chrono::seconds(1);

    /// Under the lock: counts a section more or less that `counted` holds, and the most that it held at once in the
    /// current span of `AT_WORK`.
    static void note_held(heap& counted, bool taken) noexcept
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

    /// Under the lock: the most sections that `each` held at once in the last two spans of `AT_WORK`; none once it
    /// has taken or given back none for that long.
    static size_t most_held_lately(heap const& each, std::chrono::steady_clock::time_point now) noexcept
    {
        auto const since = now - each.spanStart;
        if (since >= 2 * AT_WORK)
            return 0;
        return since >= AT_WORK ? each.mostHeld : std::max(each.mostHeld, each.mostHeldBefore);
    }

    /// Takes the section kept longest out of those kept, as a heap would, where the process keeps more than it would
    /// for one that `giver` gives back; false where it does not.
    bool take_beyond_bound(heap const* giver, span*& from, size_t& section) noexcept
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

    /// Under the lock: counts a section of `taken`, out of the list of those kept, as held and no longer kept.
    void hold_kept(span& taken, size_t section) noexcept
    {
        auto const bit = static_cast<uint16_t>(1U << section);
        taken.free = static_cast<uint16_t>(taken.free & ~bit);
        taken.kept = static_cast<uint16_t>(taken.kept & ~bit);
        ++taken.held;
        emptyBytes.fetch_sub(span::SECTION_BYTES, std::memory_order_relaxed);
        if (taken.free == 0)
            unpool_span(taken);
    }

    /// `give_section` for one section, which `holder` held, or none where it comes from those kept; true where the
    /// process then keeps more than it would for the next section that `giver` gives back.
    bool give_one(heap* holder, span& from, size_t section, bool servesLast, heap const* giver = nullptr) noexcept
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
                releasedBytes += span::SECTION_BYTES;
                given_back(span::SECTION_BYTES);
            }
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
            if (releasedBytes >= RELEASED_BYTES) {
                releasedBytes = 0;
                release = true;
            }
            keepsTooMuch = emptyBytes.load(std::memory_order_relaxed) > bound;
        }
        if (freed)
            free_span(freed);
        if (evicted)
            free_span(evicted);
        if (release)
            platform::releaseFreeMemory();
        return keepsTooMuch;
    }

    /// Under the lock: a block with a section that no heap holds and none of whose pages is cut, or null: `near`
    /// where it is one, else the one that a section went back to last.
    span* with_uncut_section(span* near) const noexcept
    {
        if (near && near->pooled && (near->free & ~near->kept) != 0)
            return near;
        span* found = pool;
        while (found && (found->free & ~found->kept) == 0)
            found = found->next;
        return found;
    }

    /// Under the lock: a block of which no heap holds a section and some are kept, or null.
    span* unheld_with_kept() const noexcept
    {
        for (span* each = pool; each; each = each->next)
            if (each->held == 0 && each->kept != 0)
                return each;
        return nullptr;
    }

    /// Under the lock: takes `whole`, of which no heap holds a section, out of the blocks that sections are taken from,
    /// to go back to the C heap.
    void take_out(span& whole) noexcept
    {
        unpool_span(whole);
        emptyBytes.fetch_sub(static_cast<size_t>(std::popcount(whole.kept)) * span::SECTION_BYTES,
                             std::memory_order_relaxed);
        keptCount = static_cast<size_t>(
            std::ranges::remove_if(kept, kept + keptCount, [&](auto const& each) { return each.first == &whole; })
                .begin() -
            kept);
        size_t const undiscarded = span::SECTIONS - static_cast<size_t>(std::popcount(whole.discarded));
        releasedBytes += undiscarded * span::SECTION_BYTES;
        given_back(undiscarded * span::SECTION_BYTES);
        whole.kept = 0;
    }

    /// Under the lock: counts `bytes` more as given back to the system, now.
    void given_back(size_t bytes) noexcept
    {
        givenBackBytes += bytes;
        givenBackAt = std::chrono::steady_clock::now();
    }

    /// Under the lock: whether a large block is to ask the system for its large pages now, which then counts a large
    /// block's worth of what went back as taken again. The memory that a process first takes is backed by its small
    /// pages, as the C heap's is: a large page that the system has not handed out for a while, as a virtual machine's
    /// may have given its memory back to its host, takes more time to clear for each byte than small pages take to
    /// fault in one by one. A large page that was given back moments ago is cleared at once and gives back whole, so
    /// the memory taken in place of what went back to the system in the last seconds, as much as went, is asked for
    /// large pages; a large block asks where any of that is left.
    bool large_pages_due() noexcept
    {
        if (givenBackBytes == 0)
            return false;
        if (std::chrono::steady_clock::now() - givenBackAt > GIVEN_BACK_LAPSE) {
            givenBackBytes = 0;
            return false;
        }
        givenBackBytes -= std::min(givenBackBytes, SPAN_BYTES);
        return true;
    }

    /// A large block from the heap, which the system is asked to back with its large pages where `large` says so, or
    /// null where the heap has none.
    static span* new_span(bool large) noexcept
    {
        auto* const memory = static_cast<std::byte*>(std::aligned_alloc(platform::LARGE_PAGE_BYTES, SPAN_BYTES));
        if (!memory)
            return nullptr;
        void* const made = std::malloc(sizeof(span));
        if (!made) {
            std::free(memory);
            return nullptr;
        }
        if (large)
            platform::preferLargePages(memory, SPAN_BYTES);
        return std::construct_at(static_cast<span*>(made), span{.memory = memory,
                                                                .free = (1U << span::SECTIONS) - 1,
                                                                .kept = 0,
                                                                .discarded = 0,
                                                                .held = 0,
                                                                .pooled = false,
                                                                .large = large,
                                                                .sections = {},
                                                                .next = nullptr,
                                                                .previous = nullptr});
    }

    /// A large block that goes back to the heap, all of its memory reachable again.
    static void free_span(span* whole) noexcept
    {
        unpoison(whole->memory, SPAN_BYTES);
        std::free(whole->memory);
        std::free(whole);
    }

    void pool_span(span& added) noexcept
    {
        added.pooled = true;
        link<&span::next, &span::previous>(added, pool, nullptr);
    }

    void unpool_span(span& removed) noexcept
    {
        removed.pooled = false;
        unlink<&span::next, &span::previous>(removed, pool);
    }
};

bool block_cache::heap::take_kept_section() noexcept
{
    span* from = nullptr;
    size_t section = 0;
    if (s_commons.emptyBytes.load(std::memory_order_relaxed) == 0 || !s_commons.take_kept(*this, from, section))
        return false;
    size_t const cut = from->sections[section].cut;
    // The last first, so that the pages serve in the order in which they lie.
    for (size_t index = section * span::SECTION_PAGES + cut; index-- != section * span::SECTION_PAGES;) {
        page& kept = *from->page_at(index);
        kept.owner = this;
        list(kept, page::listed::EMPTY);
    }
    // A section cut in part is cut on from here; the one that was being cut goes back once none of its pages is in
    // use, now if none is.
    if (cut != span::SECTION_PAGES) {
        span* const was = std::exchange(cutFrom, from);
        size_t const wasCutting = std::exchange(cutting, section);
        if (was && was->sections[wasCutting].busy == 0)
            give_up(*was, wasCutting);
    }
    return true;
}

block_cache::page* block_cache::heap::cut_page() noexcept
{
    if (!cutFrom || cutFrom->whole(cutting)) {
        if (!s_commons.take_section(*this, cutFrom, cutting)) {
            cutFrom = nullptr;
            return nullptr;
        }
    }
    span& from = *cutFrom;
    span::section& cutIn = from.sections[cutting];
    page* const made = from.page_at(cutting * span::SECTION_PAGES + cutIn.cut);
    // The first page cut of a section, which no thread has written since it was taken from the system, has the system
    // back the whole section at once: in one call, which takes a fifth less of the system's time than the faults of
    // its small pages one by one, the pages after it being cut next.
    if (cutIn.cut == 0)
        platform::populatePages(from.memory + cutting * span::SECTION_BYTES, span::SECTION_BYTES);
    made->from = &from;
    // Busy before it counts as cut, so that its section, whole only with it, never goes back meanwhile.
    ++cutIn.busy;
    ++cutIn.cut;
    return made;
}

void block_cache::heap::settle(page& home, size_t taken) noexcept
{
    home.used = static_cast<uint16_t>(home.used - taken);
    if (home.used != 0) {
        if (home.list == page::listed::NOWHERE)
            list(home, page::listed::PARTLY_FREE);
        return;
    }
    if (home.list != page::listed::NOWHERE)
        unlist(home);
    list(home, page::listed::EMPTY);
    span& from = *home.from;
    size_t const section = from.section_of(home);
    // The section that pages are cut from stays while its thread runs, to be cut on; that of a heap of no thread,
    // whose last blocks another thread takes home, goes back, so that the heap keeps no large block from going back.
    bool const cutOn = cutFrom == &from && cutting == section && !from.whole(section) &&
                       holder.load(std::memory_order_relaxed) == OWNER;
    if (--from.sections[section].busy != 0 || cutOn)
        return;
    give_up(from, section);
}

void block_cache::heap::give_up(span& from, size_t section, bool servesLast) noexcept
{
    for (size_t index = section * span::SECTION_PAGES;
         index < section * span::SECTION_PAGES + from.sections[section].cut; ++index)
        unlist(*from.page_at(index));
    if (cutFrom == &from && cutting == section)
        cutFrom = nullptr;
    s_commons.give_section(*this, from, section, servesLast);
}

void block_cache::heap::leave() noexcept
{
    inside.store(true);
    take_home();
    // The section being cut, where none of its pages is in use, goes back for any heap to cut on once the sections
    // emptied before it are taken, so that a heap of no thread keeps no large block of the C heap from going back.
    if (cutFrom && cutFrom->sections[cutting].busy == 0)
        give_up(*cutFrom, cutting, true);
    inside.store(false, std::memory_order_release);
    s_commons.leave(*this);
    holder.store(NOBODY);
    take_home_unheld();
    // What the process kept for this thread's next objects, beyond the bound, goes back now that it has ended.
    s_commons.give_back_beyond(nullptr);
}

/// Marks the thread among the pages of its heap, for the child of a fork.
class block_cache::inside_heap {
public:
    explicit inside_heap(heap* mine) noexcept : _mine(mine)
    {
        if (_mine)
            _mine->inside.store(true);
    }
    ~inside_heap()
    {
        if (_mine)
            _mine->inside.store(false, std::memory_order_release);
    }
    inside_heap(inside_heap const&) = delete;
    inside_heap& operator=(inside_heap const&) = delete;

private:
    heap* _mine;
};

/// Hands the thread's magazines back when the thread ends, and leaves its heap to the next thread.
struct block_cache::drain {
    ~drain()
    {
        auto& cache = t_blocks;
        cache._closed = true;
        for (size_t kind = 0; kind < CLASSES_COUNT; ++kind)
            for (magazine* const held :
                 {std::exchange(cache._loaded[kind], nullptr), std::exchange(cache._beside[kind], nullptr)})
                cache.hand_back(held);
        if (heap* const left = std::exchange(cache._heap, nullptr))
            left->leave();
    }
};

void* block_cache::allocate_otherwise(size_t size)
{
    static_assert(sizeof(prefix) == PREFIX);
    size_t const kind = class_of(size);
    if (kind == UNCACHED && size > SIZE_MAX - PREFIX)
        throw std::bad_alloc();
    size_t const total = size + PREFIX;
    if (kind != UNCACHED && CACHED) {
        if (magazine* const loaded = t_blocks.reload(kind))
            return handed_out(user_block(take(*loaded, kind)), kind);
    }
    // A block of a kept size is freed as one of its class, and goes back to the heap from the magazine that takes it.
    void* const raw = std::malloc(kind == UNCACHED ? total : block_size(kind));
    if (!raw)
        throw std::bad_alloc();
    *static_cast<prefix*>(raw) = {.kind = kind, .home = nullptr};
    return static_cast<std::byte*>(raw) + PREFIX;
}

void block_cache::free_otherwise(void* raw, size_t kind, bool leftByObject) noexcept
{
    auto& cache = t_blocks;
    if (kind == UNCACHED || !CACHED) {
        std::free(raw);
        return;
    }
    poison(static_cast<std::byte const*>(raw) + PREFIX, block_size(kind) - PREFIX);
    if (magazine* const loaded = cache.unload(kind)) {
        loaded->entries[loaded->count++] = entry_of(raw, leftByObject);
        return;
    }
    // The thread has ended, or there is no memory for a magazine: the block goes home alone.
    magazine alone{.count = 1, .entries = {entry_of(raw, leftByObject)}};
    inside_heap const marked(cache._heap);
    heap::give_back(cache._heap, alone);
}

block_cache::magazine* block_cache::reload(size_t kind) noexcept
{
    if (_beside[kind] && _beside[kind]->count != 0) {
        std::swap(_loaded[kind], _beside[kind]);
        return _loaded[kind];
    }
    magazine* filled = _loaded[kind];
    if (!filled) {
        if (_closed || !(filled = new_magazine()))
            return nullptr;
        _loaded[kind] = filled;
    }
    if (_heap) {
        inside_heap const marked(_heap);
        _heap->fill(kind, *filled);
    }
    return filled->count != 0 ? filled : nullptr;
}

block_cache::magazine* block_cache::unload(size_t kind) noexcept
{
    if (_beside[kind] && _beside[kind]->count == 0) {
        std::swap(_loaded[kind], _beside[kind]);
        return _loaded[kind];
    }
    if (_closed)
        return nullptr;
    if (_beside[kind]) {
        // Full: its blocks go back, or it goes whole to the one other heap that they are all of, and it comes in
        // empty.
        {
            inside_heap const marked(_heap);
            if (!heap::hand_over(_heap, _beside[kind]))
                heap::give_back(_heap, *_beside[kind]);
        }
        _beside[kind]->count = 0;
        std::swap(_loaded[kind], _beside[kind]);
        return _loaded[kind];
    }
    magazine* const fresh = new_magazine();
    if (!fresh)
        return nullptr;
    _beside[kind] = std::exchange(_loaded[kind], fresh);
    return fresh;
}

block_cache::magazine* block_cache::new_magazine() noexcept
{
    auto* const made = static_cast<magazine*>(std::malloc(sizeof(magazine)));
    if (!made)
        return nullptr;
    made->count = 0;
    if (!_drained) {
        thread_local drain const atEnd;
        _drained = true;
        _heap = s_commons.adopt();
    }
    return made;
}

void block_cache::hand_back(magazine* held) noexcept
{
    if (!held)
        return;
    if (held->count != 0) {
        inside_heap const marked(_heap);
        heap::give_back(_heap, *held);
    }
    std::free(held);
}

constinit thread_local block_cache block_cache::t_blocks ZELK_LOADED_WITH_PROGRAM;
constinit block_cache::commons block_cache::s_commons;
constinit lock_across_fork const block_cache::across_fork{commons::before_fork, commons::after_fork_in_parent,
                                                          commons::after_fork_in_child};

void* allocate_block(size_t size)
{
    bool leftByObject = false;
    return block_cache::allocate(size, leftByObject);
}

void free_block(void* block, size_t size) noexcept
{
    block_cache::free(block, block_cache::class_of(size), false);
}

void block_cache::wrong_class(void const* raw, size_t kind) noexcept
{
    std::fprintf(stderr, "A block of class %zu is freed as one of class %zu.\n", class_in_prefix(raw), kind);
    std::abort();
}

} // namespace zelk::internal
