#include "zelk/internal/object_value.h"

#include "platform/System.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/internal/block_allocator.h"
#include "zelk/internal/dynamic_members.h"
#include "zelk/internal/fetch_ahead.h"
#include "zelk/internal/object_value_callable.h"
#include "zelk/internal/object_value_callable_constant.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/watcher_list.h"
#include "zelk/internal/watchers.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>
#include <span>
#include <utility>

namespace zelk::internal {
namespace {

static_assert(sizeof(object_value) == 256);

/// The objects whose release waits until the thread's stack has unwound.
struct release_queue {
    static constexpr int MAX_DEPTH = 32;

    int depth = 0;
    object_value* first = nullptr;
};

/// The library is loaded with its program, so its few bytes of thread-local state are reached without a call.
#define ZELK_LOADED_WITH_PROGRAM __attribute__((tls_model("initial-exec")))

constinit thread_local release_queue t_releases ZELK_LOADED_WITH_PROGRAM;

/// The blocks of the sizes that are kept, by size class, for the objects and tables of every thread.
///
/// The blocks of a class lie in pages of 64 KB of that class, taken from the C heap, so that the objects made one after
/// another lie near one another whatever died before them: a thread asks a page for a magazine's worth at once and is
/// handed them in the order in which they lie, and a page whose blocks have all come back is made into a page of any
/// class again. A block starts with a prefix that names its class and its page, placed so that what follows it starts
/// on a line.
///
/// The freed blocks go first to the thread's magazines: arrays of their addresses, each with a bit that tells whether
/// an object left the block, which leaves the lock word and the flags of the next one free in it. A thread holds two
/// magazines of each class, the one that it takes from and gives to and one full or empty beside it, so that objects
/// coming and going at a magazine's edge move no magazine; past them, a full magazine goes back to the pages. A free
/// block is not written to, and the blocks that come next are known without reading the one handed out, so that they
/// are asked for ahead. A thread that ends hands its magazines back to the pages.
class block_cache {
public:
    /// The common case, a block of a kept size that the thread has, takes no frame; the others go out of line.
    /// `leftByObject` tells whether the block's last user was an object.
    static void* allocate(size_t size, bool& leftByObject)
    {
        size_t const total = size + PREFIX;
        if (total <= LARGEST) [[likely]] {
            size_t const kind = (total - 1) / STEP;
            if (magazine* const loaded = t_blocks._loaded[kind]; loaded && loaded->count != 0) [[likely]] {
                uintptr_t const entry = take(*loaded, kind);
                leftByObject = (entry & LEFT_BY_OBJECT) != 0;
                return user_block(entry);
            }
        }
        leftByObject = false;
        return allocate_otherwise(size);
    }

    /// A block for an object, with its lock word and flags free: `clear` frees them where the block's last user was no
    /// object.
    template <void (*clear)(void*) noexcept>
    static void* allocate_object(size_t size)
    {
        size_t const total = size + PREFIX;
        if (total <= LARGEST) [[likely]] {
            size_t const kind = (total - 1) / STEP;
            if (magazine* const loaded = t_blocks._loaded[kind]; loaded && loaded->count != 0) [[likely]] {
                uintptr_t const entry = take(*loaded, kind);
                void* const taken = user_block(entry);
                if ((entry & LEFT_BY_OBJECT) == 0) [[unlikely]]
                    clear(taken);
                return taken;
            }
        }
        return allocate_object_otherwise<clear>(size);
    }

    /// `leftByObject`: the block held an object, which died with its lock word and flags free.
    static void free(void* block, bool leftByObject) noexcept
    {
        if (!block)
            return;
        void* const raw = static_cast<std::byte*>(block) - PREFIX;
        size_t const kind = *static_cast<size_t*>(raw);
        // No magazine is loaded for the size that is not kept, nor before the thread's end will hand its magazines
        // back, nor once it has.
        if (magazine* const loaded = t_blocks._loaded[kind]; loaded && loaded->count != magazine::CAPACITY) [[likely]] {
            loaded->entries[loaded->count++] = entry_of(raw, leftByObject);
            return;
        }
        free_otherwise(raw, kind, leftByObject);
    }

private:
    static constexpr size_t PREFIX = alignof(std::max_align_t);
    static constexpr size_t STEP = 64;
    static constexpr size_t CLASSES_COUNT = 8;
    static constexpr size_t LARGEST = STEP * CLASSES_COUNT;
    static constexpr size_t UNCACHED = CLASSES_COUNT;
    /// The header of an object, and the first class whose blocks can hold one.
    static constexpr size_t HEADER_BYTES = 4 * STEP;
    static constexpr size_t OBJECT_KINDS = (HEADER_BYTES + PREFIX) / STEP;
    /// How many blocks ahead of the one handed out the next are asked for: as many as memory serves at once while the
    /// objects between are made.
    static constexpr size_t FETCH_AHEAD = 8;
    /// The bit of an entry that tells that an object left the block; blocks are aligned far beyond it.
    static constexpr uintptr_t LEFT_BY_OBJECT = 1;
    static constexpr size_t PAGE_BYTES = size_t{64} << 10;
#if defined(__SANITIZE_ADDRESS__) || defined(WSHARED_NO_BLOCK_CACHE)
    // The sanitizer finds a use after free only in blocks that go back to it; the other road is built to compare.
    static constexpr bool CACHED = false;
#else
    static constexpr bool CACHED = true;
#endif
    /// The C heap itself keeps up to 64 MB at its top before it gives memory back, once its thresholds have adapted;
    /// as many pages with no block in use are kept for the objects of the next large document.
    static constexpr size_t EMPTY_BYTES = size_t{64} << 20;
    // What the heap gets back in pages, less what it gives them again, before its free pages go back to the system: as
    // much as the heap keeps at its top on its own, so that reading and dropping a document in turn, which takes again
    // what it gave back, does not pay for that each time.
    static constexpr size_t RELEASED_BYTES = size_t{64} << 20;

    static constexpr size_t block_size(size_t kind) noexcept { return (kind + 1) * STEP; }

    /// Freed blocks of one class, the one to hand out next last.
    struct magazine {
        /// As many as fill a page of the system with the count.
        static constexpr size_t CAPACITY = 511;

        size_t count;
        uintptr_t entries[CAPACITY];
    };
    static_assert(sizeof(magazine) == 4096);

    struct page;

    /// What precedes a block: its class, and the page that it lies in where it lies in one.
    struct prefix {
        size_t kind;
        page* home;
    };
    static_assert(sizeof(prefix) == PREFIX);

    /// The start of a page of blocks of one class.
    struct page {
        static constexpr size_t MOST_BLOCKS = PAGE_BYTES / STEP;
        static constexpr size_t WORDS = MOST_BLOCKS / 64;

        /// In the list of its class's pages with blocks to hand out, or of its empty pages, or in neither.
        page* next;
        page* previous;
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
    struct page_store {
        std::mutex lock;
        page* partlyFree[CLASSES_COUNT]{};
        page* empty[CLASSES_COUNT]{};
        size_t emptyBytes = 0;
        /// What went back to the heap, less what came from it again, since its free pages last went back to the system.
        size_t releasedBytes = 0;

        /// Fills `loaded`, which is empty, with blocks of the class in the order in which they lie, first from a page
        /// with blocks to hand out, then from an empty one of the class, of another class, or new from the heap. Fills
        /// none where the heap has no page.
        void fill(size_t kind, magazine& loaded) noexcept
        {
            std::unique_lock guard(lock);
            while (loaded.count != magazine::CAPACITY) {
                page* source = page_to_fill_from(kind);
                if (!source) {
                    // A page is made of the blocks of the class outside the lock: each block's prefix is written,
                    // and the memory of a page new from the heap may first be faulted in.
                    page* const spare = take_empty_page();
                    guard.unlock();
                    page* const made = spare ? spare : static_cast<page*>(std::malloc(PAGE_BYTES));
                    if (made)
                        lay_out(*made, kind);
                    guard.lock();
                    if (!made)
                        break;
                    if (!spare)
                        releasedBytes -= std::min(releasedBytes, PAGE_BYTES);
                    list(*made, page::listed::PARTLY_FREE);
                    source = made;
                }
                hand_out(*source, loaded);
            }
            std::reverse(loaded.entries, loaded.entries + loaded.count);
        }

        /// Takes back the blocks of a magazine. A page whose blocks have all come back is kept empty while the empty
        /// ones stay within their bound, else handed back to the heap; after each few megabytes given back, the heap's
        /// free pages go back to the system.
        void give_back(magazine const& given) noexcept
        {
            page* toHeap = nullptr;
            bool release = false;
            {
                std::lock_guard const guard(lock);
                for (size_t index = 0; index < given.count; ++index) {
                    if (page* const emptied = take_back(given.entries[index])) {
                        emptied->next = std::exchange(toHeap, emptied);
                        releasedBytes += PAGE_BYTES;
                    }
                }
                release = count_released(0);
            }
            while (toHeap)
                std::free(std::exchange(toHeap, toHeap->next));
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
            emptyBytes -= PAGE_BYTES;
            list(*reused, page::listed::PARTLY_FREE);
            return reused;
        }

        /// Under the lock: an empty page of any class, out of its list, or null.
        page* take_empty_page() noexcept
        {
            for (page* const spare : empty) {
                if (spare) {
                    unlist(*spare);
                    emptyBytes -= PAGE_BYTES;
                    return spare;
                }
            }
            return nullptr;
        }

        /// Makes `made`, which no thread reaches, a page of free blocks of the class.
        static void lay_out(page& made, size_t kind) noexcept
        {
            auto const start = reinterpret_cast<uintptr_t>(&made);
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

        /// Under the lock: takes back a block into its page; answers the page where that emptied it and it is to go
        /// back to the heap, else null.
        page* take_back(uintptr_t entry) noexcept
        {
            uintptr_t const raw = entry & ~LEFT_BY_OBJECT;
            page& home = *reinterpret_cast<prefix const*>(raw)->home;
            size_t const index = block_index(raw - home.block(0), home.kind);
            uint64_t const mask = uint64_t{1} << (index % 64);
            home.free[index / 64] |= mask;
            if ((entry & LEFT_BY_OBJECT) != 0)
                home.byObject[index / 64] |= mask;
            if (--home.used != 0) {
                if (home.list == page::listed::NOWHERE)
                    list(home, page::listed::PARTLY_FREE);
                return nullptr;
            }
            if (home.list != page::listed::NOWHERE)
                unlist(home);
            if (emptyBytes + PAGE_BYTES > EMPTY_BYTES)
                return &home;
            emptyBytes += PAGE_BYTES;
            list(home, page::listed::EMPTY);
            return nullptr;
        }

        page*& head_of(page& listed) noexcept
        {
            return listed.list == page::listed::EMPTY ? empty[listed.kind] : partlyFree[listed.kind];
        }

        void list(page& added, page::listed where) noexcept
        {
            added.list = where;
            page*& head = head_of(added);
            added.previous = nullptr;
            added.next = head;
            if (head)
                head->previous = &added;
            head = &added;
        }

        void unlist(page& removed) noexcept
        {
            if (removed.previous)
                removed.previous->next = removed.next;
            else
                head_of(removed) = removed.next;
            if (removed.next)
                removed.next->previous = removed.previous;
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
    struct drain {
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

    static uintptr_t entry_of(void* raw, bool leftByObject) noexcept
    {
        return reinterpret_cast<uintptr_t>(raw) | (leftByObject ? LEFT_BY_OBJECT : 0);
    }

    /// The block that an entry names, past its prefix.
    static void* user_block(uintptr_t entry) noexcept
    {
        return reinterpret_cast<std::byte*>(entry & ~LEFT_BY_OBJECT) + PREFIX;
    }

    /// The last entry of `loaded`, which has one. The next object of the class is then made without waiting for its
    /// block to come from memory: the first two lines of a header, where it writes, and the first of what follows it,
    /// of the block that comes `FETCH_AHEAD` after this one. A smaller block is no object's.
    static uintptr_t take(magazine& loaded, size_t kind) noexcept
    {
        size_t const count = --loaded.count;
        if (count >= FETCH_AHEAD) [[likely]] {
            auto const* const ahead = static_cast<std::byte const*>(user_block(loaded.entries[count - FETCH_AHEAD]));
            if (kind >= OBJECT_KINDS) [[likely]] {
                __builtin_prefetch(ahead, 1);
                __builtin_prefetch(ahead + STEP, 1);
                __builtin_prefetch(ahead + HEADER_BYTES, 1);
            } else {
                for (size_t offset = 0; offset < block_size(kind); offset += STEP)
                    __builtin_prefetch(ahead + offset - PREFIX, 1);
            }
        }
        return loaded.entries[count];
    }

    /// A block that the thread's loaded magazine does not have: from the one beside it, else from the pages; a block
    /// of a size that is not kept, from the heap.
    [[gnu::noinline]] static void* allocate_otherwise(size_t size)
    {
        size_t const total = size + PREFIX;
        size_t const kind = total <= LARGEST ? (total - 1) / STEP : UNCACHED;
        if (kind != UNCACHED && CACHED) {
            if (magazine* const loaded = t_blocks.reload(kind))
                return user_block(take(*loaded, kind));
        }
        void* const raw = std::malloc(kind == UNCACHED ? total : block_size(kind));
        if (!raw)
            throw std::bad_alloc();
        *static_cast<prefix*>(raw) = {.kind = CACHED ? UNCACHED : kind, .home = nullptr};
        return static_cast<std::byte*>(raw) + PREFIX;
    }

    template <void (*clear)(void*) noexcept>
    [[gnu::noinline]] static void* allocate_object_otherwise(size_t size)
    {
        void* const block = allocate_otherwise(size);
        clear(block);
        return block;
    }

    /// A block of a size that is not kept, or one that the thread's loaded magazine has no room for.
    [[gnu::noinline]] static void free_otherwise(void* raw, size_t kind, bool leftByObject) noexcept
    {
        auto& cache = t_blocks;
        if (kind == UNCACHED || !CACHED) {
            std::free(raw);
            return;
        }
        if (magazine* const loaded = cache.unload(kind)) {
            loaded->entries[loaded->count++] = entry_of(raw, leftByObject);
            return;
        }
        // The thread has ended, or there is no memory for a magazine: the block goes back to its page alone.
        magazine alone{.count = 1, .entries = {entry_of(raw, leftByObject)}};
        s_pages.give_back(alone);
    }

    /// Loads a magazine of the class with blocks in it, the one beside the loaded one or one filled from the pages,
    /// keeping the empty one for the blocks that the thread frees; null where the heap has no memory for it.
    magazine* reload(size_t kind) noexcept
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

    /// Loads a magazine of the class with room in it: the empty one beside the loaded one, else a new one, the full
    /// loaded one going beside it and the blocks of the full one that was beside it back to the pages. Null once the
    /// thread has ended or where there is no memory for a magazine.
    magazine* unload(size_t kind) noexcept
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

    /// An empty magazine, the first of the thread's registering that they go back when it ends.
    magazine* new_magazine() noexcept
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

    static void hand_back(magazine* held) noexcept
    {
        if (!held)
            return;
        if (held->count != 0)
            s_pages.give_back(*held);
        std::free(held);
    }

    static constinit thread_local block_cache t_blocks ZELK_LOADED_WITH_PROGRAM;
    static constinit page_store s_pages;

    /// By class, and null for the size that is not kept, so that freeing a block of any size asks one question.
    magazine* _loaded[CLASSES_COUNT + 1]{};
    magazine* _beside[CLASSES_COUNT]{};
    bool _drained = false;
    bool _closed = false;
};

constinit thread_local block_cache block_cache::t_blocks ZELK_LOADED_WITH_PROGRAM;
constinit block_cache::page_store block_cache::s_pages;

/// Ends a list of watchers, which lives in a block as objects do, so that the lists of many objects are reused as
/// theirs.
void drop_watcher_list(watcher_list* list) noexcept
{
    if (!list)
        return;
    list->~watcher_list();
    free_block(list);
}

/// Keeps the immortal objects reachable, so that a leak checker knows them from lost ones.
constinit std::atomic<object_value*> g_immortals{nullptr};

/// The kinds that hold nothing of unbounded depth. They die at once when their last strong reference goes.
constexpr enum_set<ObjectType> LEAF_KINDS{ObjectType::FLOAT, ObjectType::INTEGER, ObjectType::STRING};

dynamic_members& make_table(std::atomic<dynamic_members*>& table)
{
    if (!table.load(std::memory_order_relaxed))
        table.store(new dynamic_members, std::memory_order_relaxed);
    return *table.load(std::memory_order_relaxed);
}

Any find_member(object_value const& owner, std::atomic<dynamic_members*> const& table, member_key key)
{
    if (!table.load(std::memory_order_relaxed))
        return {};
    std::lock_guard const lock(owner.data_lock());
    return table.load(std::memory_order_relaxed)->find(key);
}

template <class Member>
HashMap<String, Member> list_members(object_value const& owner, std::atomic<dynamic_members*> const& table)
{
    dynamic_members copy;
    if (table.load(std::memory_order_relaxed)) {
        std::lock_guard const lock(owner.data_lock());
        copy = *table.load(std::memory_order_relaxed);
    }
    HashMap<String, Member> listing;
    copy.for_each([&](member_key key, Any const& member) { listing.setUnsafe(key.name(), member); });
    return listing;
}

bool insert_member(object_value& owner, std::atomic<dynamic_members*>& table, member_key key, Any member)
{
    if (owner.is_frozen())
        return false;
    std::lock_guard const lock(owner.data_lock());
    make_table(table).exchange(key, member);
    return true;
}

bool remove_member(object_value& owner, std::atomic<dynamic_members*>& table, member_key key)
{
    if (owner.is_frozen())
        return false;
    Any removed;
    std::lock_guard const lock(owner.data_lock());
    return make_table(table).remove(key, removed);
}

} // namespace

void release_in_turn(std::span<Any> values) noexcept
{
    // Far enough ahead for the memory to arrive while one value goes; near enough to stay in the cache until then. One
    // or two values, such as the slots of a small instance, are asked for by their release itself: fetching them first
    // costs more than it saves when they are near.
    constexpr size_t AHEAD = 4;
    if (values.size() <= 2) {
        for (Any& value : values)
            value = {};
        return;
    }
    auto const fetch = [values](size_t index) {
        if (index < values.size())
            if (auto const* object = object_of(values[index]))
                fetch_for_release(object);
    };
    for (size_t index = 0; index < AHEAD; ++index)
        fetch(index);
    for (size_t index = 0; index < values.size(); ++index) {
        fetch(index + AHEAD);
        values[index] = {};
    }
}

void* allocate_block(size_t size)
{
    bool leftByObject = false;
    return block_cache::allocate(size, leftByObject);
}

void free_block(void* block) noexcept
{
    block_cache::free(block, false);
}

void* object_value::operator new(size_t size)
{
    return block_cache::allocate_object<clear_lock_and_flags>(size);
}

void object_value::clear_lock_and_flags(void* block) noexcept
{
    // Atomic stores, so that the compiler keeps them although the object's life begins after them.
    std::atomic_ref(*reinterpret_cast<uint32_t*>(static_cast<std::byte*>(block) + 2 * LINE))
        .store(0, std::memory_order_relaxed);
    std::atomic_ref(*reinterpret_cast<uint8_t*>(static_cast<std::byte*>(block) + 3 * LINE))
        .store(0, std::memory_order_relaxed);
}

void* object_value::operator new(size_t size, trailing_bytes extra)
{
    if (extra.count > PTRDIFF_MAX - size)
        throw std::bad_alloc();
    return operator new(size + extra.count);
}

void object_value::operator delete(void* block) noexcept
{
    block_cache::free(block, true);
}

void object_value::operator delete(void* block, trailing_bytes) noexcept
{
    block_cache::free(block, true);
}

void object_value::make_immortal() noexcept
{
    // The extra reference covers a thread that has not yet seen the mark.
    retain();
    if ((_marks.fetch_or(IMMORTAL, std::memory_order_relaxed) & IMMORTAL) != 0)
        return;
    _next = g_immortals.exchange(this, std::memory_order_relaxed);
}

void object_value::retain_weak() noexcept
{
    if (!is_static())
        _weak.fetch_add(1, std::memory_order_relaxed);
}

void object_value::release_weak() noexcept
{
    if (!is_static() && _weak.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

Any object_value::resolve() noexcept
{
    if (is_static())
        return adopt(this);
    uint32_t count = _strong.load(std::memory_order_relaxed);
    while (count != 0) {
        if (_strong.compare_exchange_weak(count, count + 1, std::memory_order_acquire, std::memory_order_relaxed))
            return adopt(this);
    }
    return {};
}

void object_value::release_last_strong() noexcept
{
    if (LEAF_KINDS.contains(_type) && !has_prototype() && !has_dynamic_properties()) {
        // The common end of a number or a text, without the call of `die` and without a frame.
        if (_weak.load(std::memory_order_acquire) == 1) [[likely]] {
            delete this;
            return;
        }
        return die();
    }
    release_holder();
}

[[gnu::noinline]] void object_value::release_holder() noexcept
{
    auto& queue = t_releases;
    if (queue.depth == release_queue::MAX_DEPTH) [[unlikely]] {
        _next = std::exchange(queue.first, this);
        return;
    }
    ++queue.depth;
    on_release_last_strong();
    // Only the outermost release, as the stack unwinds, ends what the deeper ones queued.
    if (t_releases.depth == 1 && t_releases.first) [[unlikely]]
        release_queued();
    --t_releases.depth;
}

[[gnu::noinline]] void object_value::release_queued() noexcept
{
    auto& queue = t_releases;
    while (queue.first)
        std::exchange(queue.first, queue.first->_next)->on_release_last_strong();
}

void object_value::on_release_last_strong() noexcept
{
    die();
}

void object_value::on_destroying()
{
    notify(MessageId::DESTROYING, {});
}

void object_value::die() noexcept
{
    // With no strong reference left, nobody can add a weak one to the owners' own.
    if (_weak.load(std::memory_order_acquire) == 1) {
        delete this;
        return;
    }
    release_contents();
    release_own_members();
    release_weak();
}

void object_value::announce_and_die() noexcept
{
    _strong.fetch_add(1, std::memory_order_release);
    try {
        on_destroying();
    } catch (std::bad_alloc const&) {
        // A release cannot fail: the object dies unannounced.
    }
    if (!is_static() && _strong.fetch_sub(1, std::memory_order_acq_rel) == 1)
        die();
}

void object_value::release_own_members() noexcept
{
    if (!has_own_members()) [[likely]]
        return;
    // Nobody else reaches a dead object's members, so plain loads and stores do.
    auto const take = [](auto& member) {
        auto* owned = member.load(std::memory_order_relaxed);
        member.store(nullptr, std::memory_order_relaxed);
        return owned;
    };
    delete take(_methods);
    delete take(_properties);
    drop_watcher_list(take(_watchers));
    if (auto* prototype = take(_prototype))
        prototype->release();
}

void object_value::freeze() noexcept
{
    set_flag(FROZEN);
}

void object_value::set_notifications_blocked(bool blocked) noexcept
{
    if (blocked)
        set_flag(BLOCKED);
    else
        flags_word().fetch_and(static_cast<uint8_t>(~BLOCKED), std::memory_order_relaxed);
}

void object_value::set_flag(uint8_t flag) noexcept
{
    // The mark first: whoever sees the flag can see that it must be cleared.
    if ((_marks.load(std::memory_order_relaxed) & FLAGGED) == 0)
        _marks.fetch_or(FLAGGED, std::memory_order_relaxed);
    flags_word().fetch_or(flag, std::memory_order_relaxed);
}

Option<I_Callable_Generic> object_value::dynamic_method(meta_method_untyped key) const
{
    return unchecked_cast<Option<I_Callable_Generic>>(find_member(*this, _methods, key));
}

HashMap<String, I_Callable_Generic> object_value::dynamic_methods() const
{
    return list_members<I_Callable_Generic>(*this, _methods);
}

bool object_value::insert_method(meta_method_untyped key, I_Callable_Generic const& method)
{
    return insert_member(*this, _methods, key, method);
}

bool object_value::remove_method(meta_method_untyped key)
{
    return remove_member(*this, _methods, key);
}

Option<Property> object_value::dynamic_property(meta_property_untyped key) const
{
    return unchecked_cast<Option<Property>>(find_member(*this, _properties, key));
}

HashMap<String, Property> object_value::dynamic_properties() const
{
    return list_members<Property>(*this, _properties);
}

Any object_value::dynamic_property_value(meta_property_untyped key)
{
    auto const property = dynamic_property(key);
    return property ? property.unwrap().getValue(share(this)) : Any();
}

bool object_value::insert_property_unsafe(meta_property_untyped key, Any property)
{
    return insert_member(*this, _properties, key, std::move(property));
}

bool object_value::insert_property_value_unsafe(meta_property_untyped key, Any value)
{
    return insert_property_unsafe(key, Property(make_constant_callable(std::move(value)), String()));
}

bool object_value::remove_property(meta_property_untyped key)
{
    return remove_member(*this, _properties, key);
}

Any object_value::prototype() const
{
    if (!has_prototype())
        return {};
    std::lock_guard const lock(_lock);
    return share(_prototype.load(std::memory_order_relaxed));
}

void object_value::set_prototype(Any prototype)
{
    Any previous;
    std::lock_guard const lock(_lock);
    previous = adopt(_prototype.exchange(detach(std::move(prototype)), std::memory_order_relaxed));
}

namespace {

/// The list of an object whose lock the caller holds, made when it has none.
watcher_list& list_to_add_to(std::atomic<watcher_list*>& list)
{
    if (!list.load(std::memory_order_relaxed))
        list.store(new (allocate_block(sizeof(watcher_list))) watcher_list, std::memory_order_relaxed);
    return *list.load(std::memory_order_relaxed);
}

} // namespace

void object_value::watch(Any watcher)
{
    std::lock_guard const lock(_lock);
    watch_unshared(std::move(watcher));
}

void object_value::watch_weakly(object_value& watcher)
{
    std::lock_guard const lock(_lock);
    watch_weakly_unshared(watcher);
}

void object_value::watch_unshared(Any watcher)
{
    list_to_add_to(_watchers).entries.push_back(watcher_list::entry(std::move(watcher)));
}

void object_value::watch_weakly_unshared(object_value& watcher)
{
    list_to_add_to(_watchers).entries.push_back(watcher_list::entry::weak_unshared(watcher));
}

bool object_value::unwatch(Any const& watcher)
{
    return unwatch(object_of(watcher));
}

bool object_value::unwatch(object_value const* watcher)
{
    small_vector<watcher_list::entry, 6> removed;
    std::lock_guard const lock(_lock);
    auto* watchers = _watchers.load(std::memory_order_relaxed);
    if (!watchers)
        return false;
    auto& entries = watchers->entries;
    auto const* found = std::ranges::find(entries, watcher, &watcher_list::entry::object);
    if (found == entries.end())
        return false;
    removed = entries.extract(found - entries.begin(), 1);
    if (entries.empty())
        drop_watcher_list(_watchers.exchange(nullptr, std::memory_order_relaxed));
    return true;
}

bool object_value::has_watchers_to_tell() const noexcept
{
    auto const* watchers = _watchers.load(std::memory_order_relaxed);
    return watchers && !std::ranges::all_of(watchers->entries, [](watcher_list::entry const& entry) {
               // A watcher that has let go of its contents still answers, from the memory that the entry keeps.
               auto const* watcher = entry.object();
               return (watcher->type() == object_value_callable::KIND &&
                       static_cast<object_value_callable const*>(watcher)->tells_nobody()) ||
                      !entry.is_alive();
           });
}

any_vector object_value::watchers() const
{
    std::lock_guard const lock(_lock);
    return watchers_snapshot();
}

any_vector object_value::watchers_snapshot() const
{
    any_vector snapshot;
    auto const* watchers = _watchers.load(std::memory_order_relaxed);
    if (!watchers)
        return snapshot;
    snapshot.reserve(watchers->entries.size());
    for (watcher_list::entry const& entry : watchers->entries)
        if (Any watcher = entry.resolve(); object_of(watcher))
            snapshot.push_back(std::move(watcher));
    return snapshot;
}

void object_value::notify(Any const& message, Any const& value)
{
    if (is_notifications_blocked())
        return;
    if (_type == ObjectType::INSTANCE) {
        auto const& members = static_cast<object_value_instance*>(this)->class_value().members();
        // Class watchers that all do nothing with the death of an instance are not called for it.
        bool const heard = members.static_watchers_ignore_destroying
                               ? object_of(message) != object_of(message_value(MessageId::DESTROYING))
                               : !members.static_watchers.empty();
        if (heard)
            notify_class_watchers(members.static_watchers, share(this), message, value);
    }
    if (has_watchers())
        notify_watchers(watchers(), message, value);
}

void object_value::notify(MessageId message, Any const& value)
{
    notify(message_value(message), value);
}

} // namespace zelk::internal
