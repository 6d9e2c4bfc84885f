#include "zelk/memory/block_cache.h"

#include "zelk/memory/block_allocator.h"
#include "zelk/memory/commons.h"
#include "zelk/memory/heap.h"
#include "zelk/memory/prefix.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

// The thread's magazines: the freed blocks go first to them, arrays of their addresses, each with a bit that tells
// whether an object left the block, which leaves the lock word and the flags of the next one free in it. A thread holds
// two magazines of each class, the one that it takes from and gives to and one full or empty beside it, so that objects
// coming and going at a magazine's edge move no magazine; past them, a full magazine goes back to the pages of its
// heap, or whole to the one other heap whose pages all its blocks lie in. A free block is not written to, but for the
// first word of one on its way home from another thread, and the blocks that come next are known without reading the
// one handed out, so that they are asked for ahead. A thread takes its heap with its first magazine, and hands its
// magazines back to the heap when it ends.

namespace zelk::internal {
namespace {

#if defined(WSHARED_NO_BLOCK_CACHE)
// Every block from the C heap: the address sanitizer's build, whose heap keeps freed blocks apart for a while and so
// finds a use after free longer, and the build that compares the two.
constexpr bool CACHED = false;
#else
constexpr bool CACHED = true;
#endif

} // namespace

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
                 {std::exchange(cache._loaded[kind + 1], &s_unloaded), std::exchange(cache._beside[kind], nullptr)})
                cache.hand_back(held);
        for (uintptr_t& kept : cache._lastFreed) {
            if (uintptr_t const freed = std::exchange(kept, 0)) {
                inside_heap const marked(cache._heap);
                heap::send_home(cache._heap, *prefix::home_of(freed), freed);
            }
        }
        if (heap* const left = std::exchange(cache._heap, nullptr))
            left->leave();
    }
};

void* block_cache::allocate_otherwise(size_t size)
{
    static_assert(block_size(larger_class_of(LARGEST + 1)) == LARGEST + STEP &&
                  block_size(larger_class_of(LINEAR_BYTES + 1)) == LINEAR_BYTES + 2 * STEP &&
                  larger_class_of(LARGEST_IN_PAGES) == PAGE_CLASSES - 1);
    static_assert(sizeof(prefix) == PREFIX);
    size_t const kind = class_of(size);
    if (kind == UNCACHED && size > SIZE_MAX - PREFIX)
        throw std::bad_alloc();
    size_t const total = size + PREFIX;
    if (kind != UNCACHED && CACHED) {
        if (magazine* const loaded = t_blocks.reload(kind))
            return handed_out(user_block(take(*loaded, kind)), kind);
    }
    if (kind == UNCACHED && CACHED && total <= LARGEST_IN_PAGES) {
        if (void* const block = t_blocks.allocate_in_pages(total))
            return block;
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
        if (page* const home = CACHED ? prefix::home_of(reinterpret_cast<uintptr_t>(raw)) : nullptr) {
            poison(static_cast<std::byte const*>(raw) + PREFIX, block_size(home->kind) - PREFIX);
            auto freed = reinterpret_cast<uintptr_t>(raw);
            // A block of the thread's own pages takes the place of the one that it freed before it, which goes home.
            if (home->owner == cache._heap && !cache._closed) {
                freed = std::exchange(cache._lastFreed[home->kind - CLASSES_COUNT], freed);
                if (freed == 0)
                    return;
            }
            inside_heap const marked(cache._heap);
            heap::send_home(cache._heap, *prefix::home_of(freed), freed);
            return;
        }
        std::free(raw);
        return;
    }
    poison(static_cast<std::byte const*>(raw) + PREFIX, block_size(kind) - PREFIX);
    if (magazine* const loaded = cache.unload(kind)) {
        loaded->entries[loaded->count++] = entry_of(raw, leftByObject);
        return;
    }
    send_home_alone(raw, leftByObject);
}

void block_cache::free_marked_otherwise(void* raw, size_t mark, bool leftByObject) noexcept
{
    if (mark == 0)
        free_raw(raw, class_in_prefix(raw), leftByObject);
    else
        free_otherwise(raw, mark - 1, leftByObject);
}

void block_cache::send_home_alone(void* raw, bool leftByObject) noexcept
{
    magazine alone{.count = 1, .entries = {entry_of(raw, leftByObject)}};
    inside_heap const marked(t_blocks._heap);
    heap::give_back(t_blocks._heap, alone);
}

block_cache::magazine* block_cache::reload(size_t kind) noexcept
{
    if (_beside[kind] && _beside[kind]->count != 0) {
        std::swap(_loaded[kind + 1], _beside[kind]);
        return _loaded[kind + 1];
    }
    magazine* filled = _loaded[kind + 1];
    if (filled == &s_unloaded) {
        if (_closed || !(filled = new_magazine()))
            return nullptr;
        _loaded[kind + 1] = filled;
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
        std::swap(_loaded[kind + 1], _beside[kind]);
        return _loaded[kind + 1];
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
        std::swap(_loaded[kind + 1], _beside[kind]);
        return _loaded[kind + 1];
    }
    magazine* const fresh = new_magazine();
    if (!fresh)
        return nullptr;
    // A full one goes beside it; none is where the thread has had no magazine of the class.
    if (magazine* const full = std::exchange(_loaded[kind + 1], fresh); full != &s_unloaded)
        _beside[kind] = full;
    return fresh;
}

block_cache::magazine* block_cache::new_magazine() noexcept
{
    auto* const made = static_cast<magazine*>(std::malloc(sizeof(magazine)));
    if (!made)
        return nullptr;
    made->count = 0;
    own_heap();
    return made;
}

block_cache::heap* block_cache::own_heap() noexcept
{
    if (!_drained) {
        thread_local drain const atEnd;
        _drained = true;
        _heap = s_commons.adopt();
    }
    return _heap;
}

void* block_cache::allocate_in_pages(size_t total) noexcept
{
    if (_closed)
        return nullptr;
    heap* const mine = own_heap();
    if (!mine)
        return nullptr;
    size_t const kind = larger_class_of(total);
    uintptr_t raw = std::exchange(_lastFreed[kind - CLASSES_COUNT], 0);
    if (raw == 0) {
        inside_heap const marked(mine);
        raw = mine->take_block(kind);
    }
    if (raw == 0)
        return nullptr;
    return handed_out(reinterpret_cast<std::byte*>(raw) + PREFIX, kind);
}

void block_cache::hand_back(magazine* held) noexcept
{
    if (!held || held == &s_unloaded)
        return;
    if (held->count != 0) {
        inside_heap const marked(_heap);
        heap::give_back(_heap, *held);
    }
    std::free(held);
}

constinit block_cache::magazine block_cache::s_unloaded{.count = UNLOADED, .entries = {}};
constinit thread_local block_cache block_cache::t_blocks ZELK_LOADED_WITH_PROGRAM;

void* allocate_block(size_t size)
{
    bool leftByObject = false;
    return block_cache::allocate(size, leftByObject);
}

void free_block(void* block, size_t size) noexcept
{
    block_cache::free(block, block_cache::class_of(size), false);
}

size_t given_back_lately() noexcept
{
    return block_cache::given_back_lately();
}

void block_cache::wrong_class(void const* raw, size_t kind) noexcept
{
    std::fprintf(stderr, "A block of class %zu is freed as one of class %zu.\n", class_in_prefix(raw), kind);
    std::abort();
}

} // namespace zelk::internal
