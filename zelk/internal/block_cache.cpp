#include "zelk/internal/block_cache.h"

#include "platform/System.h"
#include "zelk/internal/block_allocator.h"
#include "zelk/internal/lock_across_fork.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <span>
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

/// A large block of the C heap that pages are cut from, in the order in which they lie, as they are first needed; its
/// pages lie in sections of one of the system's large pages each, which the system backs whole when the first page of
/// one is cut, with its large pages where the block asked for them. It goes back to the heap whole,
/// once none of its pages is in use and more than the bound of empty sections would be kept otherwise. While it stays,
/// a section none of whose pages is in use is given back to the system beyond that bound, and the system backs the
/// section anew when it is taken again.
struct block_cache::span {
    static constexpr size_t SECTION_BYTES = platform::LARGE_PAGE_BYTES;
    static constexpr size_t SECTION_PAGES = SECTION_BYTES / PAGE_BYTES;
    static constexpr size_t SECTIONS = SPAN_BYTES / SECTION_BYTES;
    static_assert(SPAN_BYTES % SECTION_BYTES == 0 && SECTION_PAGES <= UINT8_MAX && SECTIONS < 16);

    /// The memory, aligned to a large page, which holds nothing of this so that a section can be given back whole.
    std::byte* memory;
    /// The sections none of whose pages is cut: at first all, and then those given back to the system. Pages are cut
    /// from one section at a time, in the order in which they lie: `cutting`, or `SECTIONS` for none, of which
    /// `cutInSection` are cut.
    uint16_t uncut;
    uint8_t cutting;
    uint8_t cutInSection;
    /// Of the uncut sections, those that were given back to the system. A block with one goes back to the heap as soon
    /// as none of its pages is in use.
    uint16_t discarded;
    /// Whether it is among the blocks that pages are cut from.
    bool cuttable;
    /// By section, how many of its pages are not empty: in use, or with blocks in a magazine; and of all its pages.
    uint8_t busyInSection[SECTIONS];
    uint32_t busy;
    /// Among the blocks that go back to the heap together.
    span* next;
    /// Among the blocks that pages are cut from.
    span* nextCuttable;
    span* previousCuttable;

    page* page_at(size_t index) const noexcept { return reinterpret_cast<page*>(memory + index * PAGE_BYTES); }
    size_t section_of(page const& cut) const noexcept
    {
        return static_cast<size_t>(reinterpret_cast<std::byte const*>(&cut) - memory) / SECTION_BYTES;
    }
    /// How many pages of the section are cut.
    size_t cut_in(size_t section) const noexcept
    {
        if (section == cutting)
            return cutInSection;
        return (uncut & 1U << section) != 0 ? 0 : SECTION_PAGES;
    }
    bool whole(size_t section) const noexcept { return cut_in(section) == SECTION_PAGES; }
};

/// The start of a page of blocks of one class.
struct block_cache::page {
    static constexpr size_t MOST_BLOCKS = PAGE_BYTES / STEP;
    static constexpr size_t WORDS = MOST_BLOCKS / 64;

    /// In the list of its class's pages with blocks to hand out, or of its empty pages, or in neither.
    page* next;
    page* previous;
    span* from;
    enum class listed : uint8_t { NOWHERE, PARTLY_FREE, EMPTY } list;
    uint8_t kind;
    uint16_t capacity;
    /// The blocks handed out of the page, in use or in a thread's magazine.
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

/// The pages of every thread, under one lock that a thread takes once for a magazine's worth of blocks.
struct block_cache::page_store {
    std::mutex lock;
    page* partlyFree[CLASSES_COUNT]{};
    page* empty[CLASSES_COUNT]{};
    /// The large blocks with pages still to cut, the first of which new pages are cut from.
    span* cuttable = nullptr;
    /// The bytes of the sections, cut whole and not given back, none of whose pages is in use.
    size_t emptyBytes = 0;
    /// What went back to the heap or to the system, less what came from them again, since the heap's free pages last
    /// went back to the system.
    size_t releasedBytes = 0;
    /// What ever went back to the system, of the sections and large blocks, up to the bound by which new large blocks
    /// are asked for large pages.
    size_t givenBackBytes = 0;

    /// Around a fork, the lock is taken first, so that no thread is inside the store while the process is copied, and
    /// released after it in the parent; the child, in which the thread that took it is the only one, makes it anew.
    static void before_fork() { s_pages.lock.lock(); }
    static void after_fork_in_parent() { s_pages.lock.unlock(); }
    static void after_fork_in_child() { std::construct_at(&s_pages.lock); }

    /// Fills `loaded`, which is empty, with blocks of the class in the order in which they lie, first from a page
    /// with blocks to hand out, then from an empty one of the class, of another class, or new from the heap. Fills
    /// none where the heap has no page.
    void fill(size_t kind, magazine& loaded) noexcept
    {
        std::unique_lock guard(lock);
        while (loaded.count != magazine::CAPACITY) {
            page* source = page_to_fill_from(kind);
            if (!source) {
                span* from = nullptr;
                page* made = take_empty_page(from);
                bool const cut = made == nullptr;
                if (cut)
                    made = cut_page(from);
                if (!made) {
                    // A large block is taken from the heap outside the lock; where another thread has given the
                    // store one meanwhile, the page is cut from that one and this one goes back.
                    bool const large = large_pages_due();
                    guard.unlock();
                    span* const fresh = new_span(large);
                    guard.lock();
                    if (!fresh)
                        break;
                    span* const unused = cuttable ? fresh : nullptr;
                    if (!unused) {
                        list_cuttable(*fresh);
                        releasedBytes -= std::min(releasedBytes, SPAN_BYTES);
                    }
                    made = cut_page(from);
                    if (unused) {
                        guard.unlock();
                        free_span(unused);
                        guard.lock();
                    }
                }
                // A page is made of the blocks of the class outside the lock: its start and each block's prefix
                // are written, and the memory of a page new from its large block is first faulted in, with the rest
                // of its section where it is the first page cut of that.
                guard.unlock();
                if (cut)
                    meet_section(*made, *from);
                lay_out(*made, kind, *from);
                guard.lock();
                list(*made, page::listed::PARTLY_FREE);
                source = made;
            }
            hand_out(*source, loaded);
        }
        std::reverse(loaded.entries, loaded.entries + loaded.count);
    }

    /// Takes back the blocks of a magazine. A page whose blocks have all come back is kept empty; where that empties a
    /// section beyond the bound of empty ones, the section goes back to the system, or its large block, where none of
    /// that block's pages is in use, to the heap. After each few megabytes given back, the heap's free pages go back
    /// to the system. A block that the heap gave goes back to it.
    void give_back(magazine const& given) noexcept
    {
        span* toHeap = nullptr;
        discards given_up;
        bool fromHeap = false;
        bool release = false;
        {
            std::unique_lock guard(lock);
            // The blocks freed one after another mostly lie in one page: each run of them is told to its page at
            // once, and only the first block of a run is read for its page, the others lying within its bytes.
            for (size_t index = 0; index < given.count;) {
                uintptr_t const raw = given.entries[index] & ~LEFT_BY_OBJECT;
                page* const found = prefix::home_of(raw);
                if (!found) {
                    fromHeap = true;
                    ++index;
                    continue;
                }
                page& home = *found;
                size_t const run = take_back_run(home, given.entries + index, given.entries + given.count);
                index += run;
                if (span* const idle = settle(home, run, given_up))
                    idle->next = std::exchange(toHeap, idle);
            }
            if (given_up.count != 0) {
                guard.unlock();
                for (auto const& [from, section] : std::span(given_up.sections).first(given_up.count))
                    platform::discardPages(from->memory + section * span::SECTION_BYTES, span::SECTION_BYTES);
                guard.lock();
                for (auto const& [from, section] : std::span(given_up.sections).first(given_up.count)) {
                    after_discard(*from, section);
                    if (from->busy == 0) {
                        take_out(*from);
                        from->next = std::exchange(toHeap, from);
                    }
                }
            }
            release = count_released(0);
        }
        while (toHeap)
            free_span(std::exchange(toHeap, toHeap->next));
        if (fromHeap)
            for (size_t index = 0; index < given.count; ++index)
                if (uintptr_t const raw = given.entries[index] & ~LEFT_BY_OBJECT; !prefix::home_of(raw)) {
                    auto* const block = reinterpret_cast<std::byte*>(raw);
                    unpoison(block + PREFIX, block_size(class_in_prefix(block)) - PREFIX);
                    std::free(block);
                }
        if (release)
            platform::releaseFreeMemory();
    }

private:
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

    /// Under the lock: a page of the class with blocks to hand out, or null.
    page* page_to_fill_from(size_t kind) noexcept
    {
        if (page* const partly = partlyFree[kind])
            return partly;
        page* const reused = empty[kind];
        if (!reused)
            return nullptr;
        unlist(*reused);
        wake(*reused->from, reused->from->section_of(*reused));
        list(*reused, page::listed::PARTLY_FREE);
        return reused;
    }

    /// Under the lock: an empty page of any class, out of its list, and in `from` its large block; or null.
    page* take_empty_page(span*& from) noexcept
    {
        for (page* const spare : empty) {
            if (spare) {
                unlist(*spare);
                wake(*spare->from, spare->from->section_of(*spare));
                from = spare->from;
                return spare;
            }
        }
        return nullptr;
    }

    /// Under the lock: a new page, in no list, from the first of the large blocks that pages are cut from, which goes
    /// in `cutFrom`; or null where there is none. Nothing of the page is written, so that the fault that first backs
    /// its memory is taken outside the lock.
    page* cut_page(span*& cutFrom) noexcept
    {
        if (!cuttable)
            return nullptr;
        span& from = *cuttable;
        cutFrom = &from;
        if (from.cutting == span::SECTIONS) {
            from.cutting = static_cast<uint8_t>(std::countr_zero(from.uncut));
            from.uncut = static_cast<uint16_t>(from.uncut & (from.uncut - 1));
            from.cutInSection = 0;
            if ((from.discarded & 1U << from.cutting) != 0) {
                from.discarded = static_cast<uint16_t>(from.discarded & ~(1U << from.cutting));
                releasedBytes -= std::min(releasedBytes, span::SECTION_BYTES);
            }
        }
        page* const made = from.page_at(from.cutting * span::SECTION_PAGES + from.cutInSection);
        // Woken before it counts as cut, so that its section, whole only with it, never counted as empty.
        wake(from, from.cutting % span::SECTIONS);
        if (++from.cutInSection == span::SECTION_PAGES) {
            from.cutting = span::SECTIONS;
            if (from.uncut == 0)
                unlist_cuttable(from);
        }
        return made;
    }

    /// Under the lock: whether a large block taken now is to be backed by the system's large pages. The memory that a
    /// process first takes is backed by its small pages, as the C heap's is: a large page that the system has not
    /// handed out for a while, as a virtual machine's may have given its memory back to its host, takes more time to
    /// clear for each byte than small pages take to fault in one by one. A large page that was given back moments ago
    /// is cleared at once and gives back whole, so the memory taken once a large block's worth has gone back to the
    /// system, in place of what went, is asked for large pages.
    bool large_pages_due() const noexcept { return givenBackBytes >= SPAN_BYTES; }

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
                                                                .uncut = (1U << span::SECTIONS) - 1,
                                                                .cutting = span::SECTIONS,
                                                                .cutInSection = 0,
                                                                .discarded = 0,
                                                                .cuttable = false,
                                                                .busyInSection = {},
                                                                .busy = 0,
                                                                .next = nullptr,
                                                                .nextCuttable = nullptr,
                                                                .previousCuttable = nullptr});
    }

    /// Where `made`, a page just cut from `from`, is the first of its section, which no thread has written since it was
    /// taken from the system, has the system back the whole section at once: in one call, which takes a fifth less of
    /// the system's time than the faults of its small pages one by one, the pages after it being cut next.
    static void meet_section(page const& made, span const& from) noexcept
    {
        auto const offset = static_cast<size_t>(reinterpret_cast<std::byte const*>(&made) - from.memory);
        if (offset % span::SECTION_BYTES == 0)
            platform::populatePages(from.memory + offset, span::SECTION_BYTES);
    }

    /// A large block that goes back to the heap, all of its memory reachable again.
    static void free_span(span* whole) noexcept
    {
        unpoison(whole->memory, SPAN_BYTES);
        std::free(whole->memory);
        std::free(whole);
    }

    /// Under the lock: a page of the section of `from` is no longer empty. It reads nothing of the page.
    void wake(span& from, size_t section) noexcept
    {
        ++from.busy;
        if (from.busyInSection[section]++ == 0 && from.whole(section))
            emptyBytes -= span::SECTION_BYTES;
    }

    /// Makes `made`, which no thread reaches, a page of free blocks of the class, cut from `from`.
    static void lay_out(page& made, size_t kind, span& from) noexcept
    {
        // A page of another class, which was poisoned but for its start, is written again.
        unpoison(&made, PAGE_BYTES);
        auto const start = reinterpret_cast<uintptr_t>(&made);
        made.from = &from;
        uintptr_t const firstBlock = (start + sizeof(page) + PREFIX + STEP - 1) / STEP * STEP - PREFIX;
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

    /// Under the lock: hands out the page's free blocks into `loaded`, in the order in which they lie, until it is
    /// full; a page with none left leaves the list.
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

    /// Under the lock: takes back into `home` the blocks of the entries from `entries` on that lie in it, up to the
    /// first that does not or to `end`; answers how many.
    static size_t take_back_run(page& home, uintptr_t const* entries, uintptr_t const* end) noexcept
    {
        auto const start = reinterpret_cast<uintptr_t>(&home);
        uintptr_t const firstBlock = home.block(0);
        size_t const kind = home.kind;
        uintptr_t const* each = entries;
        do {
            uintptr_t const entry = *each;
            uintptr_t const raw = entry & ~LEFT_BY_OBJECT;
            if (raw - start >= PAGE_BYTES)
                break;
            size_t const index = block_index(raw - firstBlock, kind);
            uint64_t const mask = uint64_t{1} << (index % 64);
            home.free[index / 64] |= mask;
            if ((entry & LEFT_BY_OBJECT) != 0)
                home.byObject[index / 64] |= mask;
        } while (++each != end);
        return static_cast<size_t>(each - entries);
    }

    /// The sections that a call gives back to the system once it has let go of the lock, while each holds its large
    /// block as a page in use would, so that no thread cuts a page of it again or gives the block back to the heap
    /// meanwhile.
    struct discards {
        static constexpr size_t MOST = 16;

        std::pair<span*, size_t> sections[MOST];
        size_t count = 0;
    };

    /// Under the lock: counts `taken` blocks back into `home`, which has them in use. An emptied page is kept empty.
    /// Where that leaves its section with no page in use, beyond the bound of empty sections, the section is to be
    /// given back to the system, in `later` while there is room. Where it leaves the whole large block so, beyond the
    /// bound or with a section given back, the block is answered, out of the store, to go back to the heap. Else null.
    span* settle(page& home, size_t taken, discards& later) noexcept
    {
        home.used = static_cast<uint16_t>(home.used - taken);
        if (home.used != 0) {
            if (home.list == page::listed::NOWHERE)
                list(home, page::listed::PARTLY_FREE);
            return nullptr;
        }
        if (home.list != page::listed::NOWHERE)
            unlist(home);
        list(home, page::listed::EMPTY);
        span& from = *home.from;
        size_t const section = from.section_of(home);
        --from.busy;
        bool const emptied = --from.busyInSection[section] == 0 && from.whole(section);
        if (emptied)
            emptyBytes += span::SECTION_BYTES;
        if (from.busy != 0) {
            if (emptied && emptyBytes > EMPTY_BYTES)
                discard(from, section, later);
            return nullptr;
        }
        // A block that gave sections back to the system goes back whole, rather than keep its place for what is left.
        if (emptyBytes <= EMPTY_BYTES && from.discarded == 0)
            return nullptr;
        take_out(from);
        return &from;
    }

    /// Under the lock: takes the section of `from`, none of whose pages is in use, its pages out of their lists, to be
    /// given back to the system: in `later` while there is room, the section counting as in use until then, else at
    /// once.
    void discard(span& from, size_t section, discards& later) noexcept
    {
        for (size_t index = section * span::SECTION_PAGES; index < (section + 1) * span::SECTION_PAGES; ++index)
            unlist(*from.page_at(index));
        emptyBytes -= span::SECTION_BYTES;
        ++from.busyInSection[section];
        ++from.busy;
        if (later.count != discards::MOST) {
            later.sections[later.count++] = {&from, section};
            return;
        }
        platform::discardPages(from.memory + section * span::SECTION_BYTES, span::SECTION_BYTES);
        after_discard(from, section);
    }

    /// Under the lock: the section of `from` has gone back to the system, and no longer counts as in use; its pages
    /// are to be cut again after those of the block that pages are being cut from.
    void after_discard(span& from, size_t section) noexcept
    {
        --from.busyInSection[section];
        --from.busy;
        from.uncut = static_cast<uint16_t>(from.uncut | 1U << section);
        from.discarded = static_cast<uint16_t>(from.discarded | 1U << section);
        releasedBytes += span::SECTION_BYTES;
        given_back(span::SECTION_BYTES);
        if (!from.cuttable)
            list_cuttable(from);
    }

    /// Under the lock: takes `from`, none of whose pages is in use, out of the store, to go back to the heap.
    void take_out(span& from) noexcept
    {
        for (size_t section = 0; section < span::SECTIONS; ++section) {
            size_t const first = section * span::SECTION_PAGES;
            for (size_t index = first; index < first + from.cut_in(section); ++index)
                unlist(*from.page_at(index));
            if (from.whole(section))
                emptyBytes -= span::SECTION_BYTES;
        }
        if (from.cuttable)
            unlist_cuttable(from);
        size_t const undiscarded = span::SECTIONS - static_cast<size_t>(std::popcount(from.discarded));
        releasedBytes += undiscarded * span::SECTION_BYTES;
        given_back(undiscarded * span::SECTION_BYTES);
    }

    /// Under the lock: counts `bytes` more as given back to the system.
    void given_back(size_t bytes) noexcept { givenBackBytes = std::min(givenBackBytes + bytes, SPAN_BYTES); }

    /// Under the lock: `added` goes first among the blocks that pages are cut from where there is none, else second,
    /// so that the first finishes the section that it is cutting.
    void list_cuttable(span& added) noexcept
    {
        added.cuttable = true;
        link<&span::nextCuttable, &span::previousCuttable>(added, cuttable ? cuttable->nextCuttable : cuttable,
                                                           cuttable);
    }

    void unlist_cuttable(span& removed) noexcept
    {
        removed.cuttable = false;
        unlink<&span::nextCuttable, &span::previousCuttable>(removed, cuttable);
    }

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

    /// Under the lock: adds `bytes` to what went back to the heap, and answers whether its free pages are now to go
    /// back to the system.
    bool count_released(size_t bytes) noexcept
    {
        releasedBytes += bytes;
        if (releasedBytes < RELEASED_BYTES)
            return false;
        releasedBytes = 0;
        return true;
    }
};

/// Hands the thread's magazines back when the thread ends.
struct block_cache::drain {
    ~drain()
    {
        auto& cache = t_blocks;
        cache._closed = true;
        for (size_t kind = 0; kind < CLASSES_COUNT; ++kind)
            for (magazine* const held :
                 {std::exchange(cache._loaded[kind], nullptr), std::exchange(cache._beside[kind], nullptr)})
                hand_back(held);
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
    // The thread has ended, or there is no memory for a magazine: the block goes back to its page alone.
    magazine alone{.count = 1, .entries = {entry_of(raw, leftByObject)}};
    s_pages.give_back(alone);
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
    s_pages.fill(kind, *filled);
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
        // Full: its blocks go back, and it comes in empty.
        s_pages.give_back(*_beside[kind]);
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
    }
    return made;
}

void block_cache::hand_back(magazine* held) noexcept
{
    if (!held)
        return;
    if (held->count != 0)
        s_pages.give_back(*held);
    std::free(held);
}

constinit thread_local block_cache block_cache::t_blocks ZELK_LOADED_WITH_PROGRAM;
constinit block_cache::page_store block_cache::s_pages;
constinit lock_across_fork const block_cache::across_fork{page_store::before_fork, page_store::after_fork_in_parent,
                                                          page_store::after_fork_in_child};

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
