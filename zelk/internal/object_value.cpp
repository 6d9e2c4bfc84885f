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
#include <cstdlib>
#include <mutex>
#include <new>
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

/// The blocks that a thread has freed, by size class, for its next objects. A block starts with a prefix that names its
/// class. A free block also says whether an object left it, which leaves the lock word and the flags of the next one
/// free in it. Past its own bound a thread moves its longest list to a store that every thread shares, up to a bound of
/// its own, so that the objects of a large document dropped at once serve the next one instead of going back to the
/// system and being faulted in again. Once the store is full, a block of a class that it keeps at least its share of
/// goes straight back to the heap: the store would only drop an older list of such a class to take the thread's. A
/// thread that ends hands its blocks to the shared store, or back to the heap.
class block_cache {
public:
    /// The common case, a block of a cached size that the thread has, takes no frame; the others go out of line.
    /// `leftByObject` tells whether the block's last user was an object.
    static void* allocate(size_t size, bool& leftByObject)
    {
        size_t const total = size + PREFIX;
        if (total <= LARGEST) [[likely]] {
            size_t const kind = (total - 1) / STEP;
            if (cached_block* const block = t_blocks._heads[kind]) [[likely]] {
                leftByObject = block->leftByObject;
                return t_blocks.take(block, kind);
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
            if (cached_block* const block = t_blocks._heads[kind]) [[likely]] {
                bool const leftByObject = block->leftByObject;
                void* const taken = t_blocks.take(block, kind);
                if (!leftByObject) [[unlikely]]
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
        void* raw = static_cast<std::byte*>(block) - PREFIX;
        size_t const kind = *static_cast<size_t*>(raw);
        auto& cache = t_blocks;
        // The limit is zero until the thread's end will drain its lists, and again once it has.
        if (kind != UNCACHED && cache._keptBytes + block_size(kind) <= cache._keptLimit) [[likely]] {
            cache.keep(raw, kind, leftByObject);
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
#if defined(__SANITIZE_ADDRESS__) || defined(WSHARED_NO_BLOCK_CACHE)
    // The sanitizer finds a use after free only in blocks that go back to it; the other road is built to compare.
    static constexpr size_t KEPT_BYTES = 0;
    static constexpr size_t SHARED_BYTES = 0;
#else
    // Enough for the parts of a split or the values of a small document, as a thread cache of a general allocator
    // keeps; it stays bounded however many objects come and go.
    static constexpr size_t KEPT_BYTES = size_t{2} << 20;
    // The C heap itself keeps up to 64 MB at its top before it gives memory back, once its thresholds have adapted;
    // the store keeps as much for the objects of large documents.
    static constexpr size_t SHARED_BYTES = size_t{64} << 20;
#endif
    // What the heap gets back from the blocks, less what it gives them again, before its free pages go back to the
    // system: as much as the heap keeps at its top on its own, so that reading and dropping a document in turn, which
    // takes again what it gave back, does not pay for that each time.
    static constexpr size_t RELEASED_BYTES = size_t{64} << 20;

    static constexpr size_t block_size(size_t kind) noexcept { return (kind + 1) * STEP; }

    /// A free block. The head of a list in the shared store also links the next list and counts the blocks of its own.
    struct cached_block {
        cached_block* next;
        cached_block* nextList;
        size_t count;
        bool leftByObject;
    };

    /// The lists that threads have handed over, by size class. A list goes in and comes out whole.
    struct shared_store {
        std::mutex lock;
        cached_block* lists[CLASSES_COUNT]{};
        /// Read without the lock, so that a thread does not lock to learn that there is nothing for it.
        std::atomic<size_t> listCounts[CLASSES_COUNT]{};
        size_t classBytes[CLASSES_COUNT]{};
        size_t keptBytes = 0;
        /// What went back to the heap, less what came from it again, since its free pages last went back to the system.
        size_t releasedBytes = 0;
        /// While the store has no room for another thread's whole list, a bit for each class of which it keeps at
        /// least as much as of the classes that it holds on average, which it would drop lists of to take another's;
        /// else none. Read without the lock: a stale answer only sends one block the other way.
        std::atomic<unsigned> fullClasses{0};

        /// Takes the list. When the store is full, it hands the lists of the class that it keeps most of back to the
        /// heap until the new one fits, so that blocks a program no longer makes do not keep out those it makes now.
        /// The blocks that the store keeps lie anywhere in the heap, and a kept block near its top keeps the C heap
        /// from shrinking; so after each few megabytes given back, the heap's free pages go back to the system.
        void put(size_t kind, cached_block* first, size_t count) noexcept
        {
            size_t const bytes = count * block_size(kind);
            cached_block* dropped = nullptr;
            bool release = false;
            {
                std::lock_guard const guard(lock);
                if (bytes <= SHARED_BYTES) {
                    while (keptBytes + bytes > SHARED_BYTES) {
                        size_t const most = static_cast<size_t>(std::ranges::max_element(classBytes) - classBytes);
                        releasedBytes += lists[most]->count * block_size(most);
                        cached_block* const list = pop(most);
                        list->nextList = std::exchange(dropped, list);
                    }
                    first->nextList = lists[kind];
                    first->count = count;
                    lists[kind] = first;
                    listCounts[kind].fetch_add(1, std::memory_order_relaxed);
                    classBytes[kind] += bytes;
                    keptBytes += bytes;
                    first = nullptr;
                } else {
                    releasedBytes += bytes;
                }
                release = count_released(0);
                note_room();
            }
            free_list(first);
            while (dropped)
                free_list(std::exchange(dropped, dropped->nextList));
            if (release)
                platform::releaseFreeMemory();
        }

        /// Counts what a thread gave back to the heap (positive) or took from it (negative) past the store, and gives
        /// the heap's free pages back to the system once enough has gone back.
        void settle(ptrdiff_t bytes) noexcept
        {
            bool release = false;
            {
                std::lock_guard const guard(lock);
                release = count_released(bytes);
            }
            if (release)
                platform::releaseFreeMemory();
        }

        /// Under the lock: adds `bytes` to what went back to the heap, never below nothing, and answers whether its
        /// free pages are now to go back to the system.
        bool count_released(ptrdiff_t bytes) noexcept
        {
            if (bytes < 0)
                releasedBytes -= std::min(releasedBytes, static_cast<size_t>(-bytes));
            else
                releasedBytes += static_cast<size_t>(bytes);
            if (releasedBytes < RELEASED_BYTES)
                return false;
            releasedBytes = 0;
            return true;
        }

        /// Under the lock: tells the threads whether the store has room for a whole list of theirs.
        void note_room() noexcept
        {
            unsigned classes = 0;
            if (keptBytes + KEPT_BYTES > SHARED_BYTES) {
                size_t const held =
                    static_cast<size_t>(std::ranges::count_if(classBytes, [](size_t bytes) { return bytes != 0; }));
                for (size_t kind = 0; kind < CLASSES_COUNT; ++kind)
                    if (classBytes[kind] != 0 && classBytes[kind] * held >= keptBytes)
                        classes |= 1u << kind;
            }
            fullClasses.store(classes, std::memory_order_relaxed);
        }

        static void free_list(cached_block* first) noexcept
        {
            while (first)
                std::free(std::exchange(first, first->next));
        }

        /// A list of the class with its count, or null.
        cached_block* take(size_t kind, size_t& count) noexcept
        {
            if (listCounts[kind].load(std::memory_order_relaxed) == 0)
                return nullptr;
            std::lock_guard const guard(lock);
            if (!lists[kind])
                return nullptr;
            cached_block* const first = pop(kind);
            note_room();
            count = first->count;
            return first;
        }

        /// The newest list of a class that has one, under the lock.
        cached_block* pop(size_t kind) noexcept
        {
            cached_block* const first = lists[kind];
            lists[kind] = first->nextList;
            listCounts[kind].fetch_sub(1, std::memory_order_relaxed);
            classBytes[kind] -= first->count * block_size(kind);
            keptBytes -= first->count * block_size(kind);
            return first;
        }
    };

    /// Empties the cache of the thread when the thread ends.
    struct drain {
        ~drain()
        {
            auto& cache = t_blocks;
            cache._closed = true;
            cache._keptLimit = 0;
            for (size_t kind = 0; kind < CLASSES_COUNT; ++kind) {
                if (cache._heads[kind])
                    s_shared.put(kind, std::exchange(cache._heads[kind], nullptr), cache._counts[kind]);
                cache._counts[kind] = 0;
            }
            cache._keptBytes = 0;
            if (cache._heapBytes != 0)
                s_shared.settle(std::exchange(cache._heapBytes, 0));
        }
    };

    /// A block that the thread's lists do not have: from the shared store, else from the heap.
    [[gnu::noinline]] static void* allocate_otherwise(size_t size)
    {
        size_t const total = size + PREFIX;
        size_t const kind = total <= LARGEST ? (total - 1) / STEP : UNCACHED;
        if (kind != UNCACHED) {
            auto& cache = t_blocks;
            if (!cache._heads[kind] && !cache._closed)
                cache.refill(kind);
            if (cached_block* const block = cache._heads[kind])
                return cache.take(block, kind);
        }
        void* raw = std::malloc(kind == UNCACHED ? total : block_size(kind));
        if (!raw)
            throw std::bad_alloc();
        if (kind != UNCACHED)
            t_blocks.count_heap(-static_cast<ptrdiff_t>(block_size(kind)));
        return mark(raw, kind);
    }

    template <void (*clear)(void*) noexcept>
    [[gnu::noinline]] static void* allocate_object_otherwise(size_t size)
    {
        void* const block = allocate_otherwise(size);
        clear(block);
        return block;
    }

    /// A block of a size that is not kept, or one that the thread's lists have no room for yet.
    [[gnu::noinline]] static void free_otherwise(void* raw, size_t kind, bool leftByObject) noexcept
    {
        auto& cache = t_blocks;
        if (kind == UNCACHED || KEPT_BYTES == 0 || cache._closed) {
            std::free(raw);
            return;
        }
        if (!cache._drained)
            cache.drain_at_thread_end();
        if (cache._keptBytes + block_size(kind) > KEPT_BYTES) {
            // A full store takes a list only of a class that it keeps less of, and drops a cold list of one that it
            // keeps more of for it. Freed now, while it is hot, a block of a class that the store has enough of
            // leaves it holding as much, without that walk.
            unsigned const enough = s_shared.fullClasses.load(std::memory_order_relaxed);
            if (((enough >> kind) & 1u) != 0) {
                std::free(raw);
                cache.count_heap(static_cast<ptrdiff_t>(block_size(kind)));
                return;
            }
            cache.move_longest_list(enough);
        }
        cache.keep(raw, kind, leftByObject);
    }

    /// Counts a block that went back to the heap (positive) or came from it (negative), and tells the store after
    /// each thread's worth.
    void count_heap(ptrdiff_t bytes) noexcept
    {
        if constexpr (KEPT_BYTES != 0) {
            _heapBytes += bytes;
            if (_heapBytes >= static_cast<ptrdiff_t>(KEPT_BYTES) || -_heapBytes >= static_cast<ptrdiff_t>(KEPT_BYTES))
                s_shared.settle(std::exchange(_heapBytes, 0));
        }
    }

    /// Hands out `block`, the head of the list of its class.
    void* take(cached_block* block, size_t kind) noexcept
    {
        _heads[kind] = block->next;
        // The next object of the class is then made without waiting for its block to come from memory: the first two
        // lines of a header, where it writes, and the first of what follows it. A smaller block is no object's.
        if (auto const* next = reinterpret_cast<std::byte const*>(block->next)) {
            if (kind >= OBJECT_KINDS) [[likely]] {
                __builtin_prefetch(next, 1);
                __builtin_prefetch(next + STEP, 1);
                __builtin_prefetch(next + HEADER_BYTES, 1);
            } else {
                for (size_t offset = 0; offset < block_size(kind); offset += STEP)
                    __builtin_prefetch(next + offset, 1);
            }
        }
        --_counts[kind];
        _keptBytes -= block_size(kind);
        return mark(block, kind);
    }

    /// Only the head of a list in the shared store links another list and counts, and `put` writes those.
    void keep(void* raw, size_t kind, bool leftByObject) noexcept
    {
        auto* const block = new (raw) cached_block;
        block->next = _heads[kind];
        block->leftByObject = leftByObject;
        _heads[kind] = block;
        ++_counts[kind];
        _keptBytes += block_size(kind);
    }

    /// The free list's link overwrites the prefix, which is written again for each new object.
    static void* mark(void* raw, size_t kind) noexcept
    {
        *static_cast<size_t*>(raw) = kind;
        return static_cast<std::byte*>(raw) + PREFIX;
    }

    void drain_at_thread_end()
    {
        thread_local drain const atEnd;
        _drained = true;
        _keptLimit = KEPT_BYTES;
    }

    void refill(size_t kind) noexcept
    {
        size_t count = 0;
        cached_block* const first = s_shared.take(kind, count);
        if (!first)
            return;
        if (!_drained)
            drain_at_thread_end();
        _heads[kind] = first;
        _counts[kind] = count;
        _keptBytes += count * block_size(kind);
    }

    /// Hands the longest list of a class outside `passed` to the store, or the longest of all where the thread keeps
    /// only classes in `passed`, so that a thread whose lists are all of those still makes room for another class.
    void move_longest_list(unsigned passed) noexcept
    {
        size_t longest = 0;
        auto const bytes = [this, passed](size_t kind) {
            // A class outside `passed` comes before any in it; then the longer list.
            return std::pair(((passed >> kind) & 1u) == 0 && _counts[kind] != 0, _counts[kind] * block_size(kind));
        };
        for (size_t kind = 1; kind < CLASSES_COUNT; ++kind) {
            if (bytes(kind) > bytes(longest))
                longest = kind;
        }
        _keptBytes -= _counts[longest] * block_size(longest);
        s_shared.put(longest, std::exchange(_heads[longest], nullptr), std::exchange(_counts[longest], 0));
    }

    static constinit thread_local block_cache t_blocks ZELK_LOADED_WITH_PROGRAM;
    static constinit shared_store s_shared;

    cached_block* _heads[CLASSES_COUNT]{};
    size_t _counts[CLASSES_COUNT]{};
    size_t _keptBytes = 0;
    size_t _keptLimit = 0;
    /// What the thread gave back to the heap past the store, less what it took from it, not yet told to the store.
    ptrdiff_t _heapBytes = 0;
    bool _drained = false;
    bool _closed = false;
};

constinit thread_local block_cache block_cache::t_blocks ZELK_LOADED_WITH_PROGRAM;
constinit block_cache::shared_store block_cache::s_shared;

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
