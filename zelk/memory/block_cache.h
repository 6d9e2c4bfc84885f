#pragma once

#include "platform/Sanitizers.h"

#include <array>
#include <cstddef>
#include <cstdint>

#if WSHARED_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

/// The library is loaded with its program, so its few bytes of thread-local state are reached without a call.
#define ZELK_LOADED_WITH_PROGRAM __attribute__((tls_model("initial-exec")))

namespace zelk::internal {

/// The blocks of the sizes that are kept, by size class, for the objects and tables of every thread. A block's class
/// follows from the size asked for, so that freeing a block reads nothing of it: the caller names the class, which for
/// an object the object keeps on its first line. The common calls are inline here. The parts each state their contract
/// where they are defined: the thread's magazines of freed blocks (block_cache.cpp), the thread's heap of pages
/// (heap.h), the pages of one class and what precedes each block (page.h, prefix.h), what all threads share and the
/// lock that they take (commons.h), the large blocks that the pages are cut from (span.h), what goes back to the
/// system and when its large pages are asked for (system_pages.h), and the handlers around a fork (fork_handlers.cpp).
///
/// What is kept, and its bounds: blocks of up to 496 bytes, in eight classes that step by 64 bytes with their prefix.
/// A thread keeps at most two magazines of 511 blocks of each class, 1,022 freed blocks of each size. Blocks of up to
/// 2,032 bytes, as the tables of objects of many members are, come from pages too, in sixteen classes more that step by
/// 64 bytes up to 1 KB and by 128 beyond, one at a time and straight back to their pages but for the one of each size
/// that the thread freed last, which it keeps for its next one, 19,200 bytes at most: one freed on another thread goes
/// home as a run of one. Larger ones come from the heap and go back to it, as
/// does a block that the heap gave where no page could be had. The process keeps at most 64 MB of sections in none of
/// whose pages a block is in use, or lies in a thread's magazine or on its way home, for the next objects of any size;
/// a heap keeps the empty pages of the sections that it holds. Past that, such a section goes back to the system while
/// its large block stays, to be backed anew when it is cut again, and a large block none of whose pages is in use goes
/// back to the heap; after each 64 MB so given back and not taken again, the heap's free pages go back to the system.
/// While several threads are at work, having taken or given back a section lately, the process keeps beside that bound
/// what they held at most lately beyond what they hold now, up to 2 GB, since they are about to take it again; it goes
/// back once they stop or end. A thread at work alone keeps only the bound. A section in one of whose pages a block is
/// in use stays whole, its empty pages kept for the next objects of any size: a block in use keeps the section that it
/// lies in.
///
/// Under the address sanitizer, the blocks that are not handed out and every prefix are poisoned, so that the
/// sanitizer reports a use of a freed block and a write past a block, as it does for the blocks of its own heap.
class block_cache {
public:
    /// The common case, a block of a kept size that the thread has, takes no frame; the others go out of line.
    /// `leftByObject` tells whether the block's last user was an object.
    static void* allocate(size_t size, bool& leftByObject)
    {
        if (size_t const kind = class_of(size); kind != UNCACHED) [[likely]] {
            if (magazine& loaded = *t_blocks._loaded[kind + 1]; loaded.count - 1 < magazine::CAPACITY) [[likely]] {
                uintptr_t const entry = take(loaded, kind);
                leftByObject = (entry & LEFT_BY_OBJECT) != 0;
                return handed_out(user_block(entry), kind);
            }
        }
        leftByObject = false;
        return allocate_otherwise(size);
    }

    /// A block for an object, with its lock word and flags free: `clear` frees them where the block's last user was no
    /// object. `kind` is `class_of(size)`, which the caller settles when it is compiled, and with it the lines asked
    /// for ahead.
    template <size_t kind, void (*clear)(void*) noexcept>
    static void* allocate_object(size_t size)
    {
        if constexpr (kind != UNCACHED) {
            if (magazine& loaded = *t_blocks._loaded[kind + 1]; loaded.count - 1 < magazine::CAPACITY) [[likely]] {
                uintptr_t const entry = take(loaded, kind);
                void* const taken = handed_out(user_block(entry), kind);
                if ((entry & LEFT_BY_OBJECT) == 0) [[unlikely]]
                    clear(taken);
                return taken;
            }
        }
        return allocate_object_otherwise<clear>(size);
    }

    /// The class of the block that `allocate` and `allocate_object` hand out for `size` bytes, which `free` is given.
    static constexpr size_t class_of(size_t size) noexcept
    {
        return size <= LARGEST - PREFIX ? (size + PREFIX - 1) / STEP : UNCACHED;
    }

    /// Frees a block of the class `kind`, which names its size, so that nothing of the block is read. `leftByObject`:
    /// the block held an object, which died with its lock word and flags free.
    static void free(void* block, size_t kind, bool leftByObject) noexcept
    {
        if (!block)
            return;
        void* const raw = static_cast<std::byte*>(block) - PREFIX;
        check_class(raw, kind);
        free_raw(raw, kind, leftByObject);
    }

    /// The same for a block whose class is not known, which its prefix names.
    static void free_unknown(void* block, bool leftByObject) noexcept
    {
        if (!block)
            return;
        void* const raw = static_cast<std::byte*>(block) - PREFIX;
        free_raw(raw, class_in_prefix(raw), leftByObject);
    }

    /// The same for a block whose class `mark` names as one more than it, or as 0 where its prefix names it, as an
    /// object keeps it: the magazine is looked up by the mark as it stands.
    static void free_marked(void* block, size_t mark, bool leftByObject) noexcept
    {
        void* const raw = static_cast<std::byte*>(block) - PREFIX;
        if (mark != 0)
            check_class(raw, mark - 1);
        // No magazine lies at 0, so that a block of no mark goes by its prefix.
        if (magazine& loaded = *t_blocks._loaded[mark]; loaded.count < magazine::CAPACITY) [[likely]] {
            poison(block, block_size(mark - 1) - PREFIX);
            loaded.entries[loaded.count++] = entry_of(raw, leftByObject);
            return;
        }
        free_marked_otherwise(raw, mark, leftByObject);
    }

    /// Around a fork, as the C heap does with its own lock: takes the lock that all threads share before it, releases
    /// it in the parent after it, and makes it anew in the child, where the heaps of the threads that the fork left
    /// behind go to the next threads that start.
    static void before_fork();
    static void after_fork_in_parent();
    static void after_fork_in_child();

    /// What `zelk::internal::given_back_lately` answers.
    static size_t given_back_lately() noexcept;

private:
    static void free_raw(void* raw, size_t kind, bool leftByObject) noexcept
    {
        void* const block = static_cast<std::byte*>(raw) + PREFIX;
        // The size that is not kept has no magazine, as a thread has none before its end will hand them back, nor once
        // it has: the one in their place takes nothing and has no room.
        if (magazine& loaded = *t_blocks._loaded[kind + 1]; loaded.count < magazine::CAPACITY) [[likely]] {
            poison(block, block_size(kind) - PREFIX);
            loaded.entries[loaded.count++] = entry_of(raw, leftByObject);
            return;
        }
        free_otherwise(raw, kind, leftByObject);
    }

    static constexpr size_t PREFIX = alignof(std::max_align_t);
    static constexpr size_t STEP = 64;
    static constexpr size_t CLASSES_COUNT = 8;
    static constexpr size_t LARGEST = STEP * CLASSES_COUNT;
    /// The classes of larger blocks that pages hold beside the kept ones, which no magazine holds: up to 1 KB with
    /// their prefix by the step of the kept ones, then by twice that up to `LARGEST_IN_PAGES`.
    static constexpr size_t LARGER_CLASSES = 16;
    static constexpr size_t PAGE_CLASSES = CLASSES_COUNT + LARGER_CLASSES;
    static constexpr size_t LINEAR_CLASSES = 16;
    static constexpr size_t LINEAR_BYTES = STEP * LINEAR_CLASSES;
    static constexpr size_t LARGEST_IN_PAGES = LINEAR_BYTES + 2 * STEP * (PAGE_CLASSES - LINEAR_CLASSES);
    /// The header of an object.
    static constexpr size_t HEADER_BYTES = 4 * STEP;

public:
    /// The class of the sizes that are not kept, which `class_of` names last; and the first class whose blocks can
    /// hold an object's header, the first that `allocate_object` serves.
    static constexpr size_t UNCACHED = CLASSES_COUNT;
    static constexpr size_t OBJECT_KINDS = (HEADER_BYTES + PREFIX) / STEP;

private:
    /// How many blocks ahead of the one handed out the next are asked for: as many as memory serves at once while the
    /// objects between are made.
    static constexpr size_t FETCH_AHEAD = 8;
    /// The bit of an entry that tells that an object left the block; blocks are aligned far beyond it.
    static constexpr uintptr_t LEFT_BY_OBJECT = 1;
    static constexpr size_t PAGE_BYTES = size_t{64} << 10;
    /// The large blocks that pages are cut from, each aligned to the system's large pages, which it holds 15 of whole.
    /// With the alignment, the C heap takes 32 MB for one: beyond the largest threshold to which it raises its own for
    /// mapping a block apart, so that one that its free memory cannot give is mapped alone and goes back to the system
    /// when it is freed.
    static constexpr size_t SPAN_BYTES = size_t{30} << 20;
    /// The C heap itself keeps up to 64 MB at its top before it gives memory back, once its thresholds have adapted;
    /// as many bytes of sections with no page in use are kept for the objects of the next large document.
    static constexpr size_t EMPTY_BYTES = size_t{64} << 20;
    /// The most that the process keeps backed beside that for threads at work, which would take it again.
    static constexpr size_t KEPT_AT_WORK_BYTES = size_t{2} << 30;
    // What the heap and the system get back in pages, less what they give again, before the heap's free pages go back
    // to the system: as much as the heap keeps at its top on its own, so that reading and dropping a document in turn,
    // which takes again what it gave back, does not pay for that each time.
    static constexpr size_t RELEASED_BYTES = size_t{64} << 20;

    /// The bytes of a block of a page's class, with its prefix.
    static constexpr size_t block_size(size_t kind) noexcept
    {
        return kind < LINEAR_CLASSES ? (kind + 1) * STEP : LINEAR_BYTES + (kind + 1 - LINEAR_CLASSES) * 2 * STEP;
    }
    /// The page class of a block of `total` bytes with its prefix, beyond the kept ones and up to `LARGEST_IN_PAGES`.
    static constexpr size_t larger_class_of(size_t total) noexcept
    {
        return total <= LINEAR_BYTES ? (total - 1) / STEP : LINEAR_CLASSES + (total - LINEAR_BYTES - 1) / (2 * STEP);
    }

    /// Freed blocks of one class, the one to hand out next last.
    struct magazine {
        /// As many as fill a page of the system with the count.
        static constexpr size_t CAPACITY = 511;

        size_t count;
        uintptr_t entries[CAPACITY];
    };
    static_assert(sizeof(magazine) == 4096);
    /// Loaded where a thread has no magazine of a class: a count beyond the capacity, so that the one test of the
    /// count that a take or a free makes of a loaded magazine finds it to have neither blocks nor room.
    static magazine s_unloaded;
    static constexpr size_t UNLOADED = magazine::CAPACITY + 1;
    static constexpr std::array<magazine*, CLASSES_COUNT + 2> none_loaded() noexcept
    {
        std::array<magazine*, CLASSES_COUNT + 2> loaded{};
        loaded.fill(&s_unloaded);
        return loaded;
    }

    struct span;
    struct page;
    struct prefix;
    struct heap;
    struct commons;
    class system_pages;
    class inside_heap;
    struct drain;

    static uintptr_t entry_of(void* raw, bool leftByObject) noexcept
    {
        return reinterpret_cast<uintptr_t>(raw) | (leftByObject ? LEFT_BY_OBJECT : 0);
    }

    /// Under the address sanitizer, a block of the pages can be reached only while it is handed out, and its prefix
    /// never, so that a use of a freed block, or a write past a block into the next one's prefix, is reported. Each of
    /// these does nothing in any other build.
    static void poison([[maybe_unused]] void const* at, [[maybe_unused]] size_t bytes) noexcept
    {
#if WSHARED_ADDRESS_SANITIZER
        ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
    }

    static void unpoison([[maybe_unused]] void const* at, [[maybe_unused]] size_t bytes) noexcept
    {
#if WSHARED_ADDRESS_SANITIZER
        ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
    }

    /// A block of the class, taken from a magazine, made reachable for its user.
    static void* handed_out(void* block, size_t kind) noexcept
    {
        unpoison(block, block_size(kind) - PREFIX);
        return block;
    }

    /// Stops the program where a block is freed as one of another class than its own, which its prefix keeps for this
    /// check: in the builds that check, those under the address sanitizer and those without optimisation.
    static void check_class([[maybe_unused]] void const* raw, [[maybe_unused]] size_t kind) noexcept
    {
#if WSHARED_ADDRESS_SANITIZER || !defined(NDEBUG)
        if (class_in_prefix(raw) != kind) [[unlikely]]
            wrong_class(raw, kind);
#endif
    }
    [[gnu::no_sanitize_address]] static size_t class_in_prefix(void const* raw) noexcept
    {
        return *static_cast<size_t const*>(raw);
    }
    [[noreturn]] static void wrong_class(void const* raw, size_t kind) noexcept;

    /// The block that an entry names, past its prefix.
    static void* user_block(uintptr_t entry) noexcept
    {
        return reinterpret_cast<std::byte*>(entry & ~LEFT_BY_OBJECT) + PREFIX;
    }

    /// The last entry of `loaded`, which has one. The next object of the class is then made without waiting for its
    /// block to come from memory: the first two lines of a header, where it writes, and every line of what follows it,
    /// where a list, a map or a forwarder of changes writes its own fields, of the block that comes `FETCH_AHEAD` after
    /// this one; of a smaller block, which is no object's, every line past its prefix, which its user writes and the
    /// prefix shares with the block before it.
    static uintptr_t take(magazine& loaded, size_t kind) noexcept
    {
        size_t const count = --loaded.count;
        if (count >= FETCH_AHEAD) [[likely]] {
            auto const* const ahead = static_cast<std::byte const*>(user_block(loaded.entries[count - FETCH_AHEAD]));
            if (kind >= OBJECT_KINDS) [[likely]] {
                __builtin_prefetch(ahead, 1);
                __builtin_prefetch(ahead + STEP, 1);
                for (size_t offset = HEADER_BYTES; offset < block_size(kind) - PREFIX; offset += STEP)
                    __builtin_prefetch(ahead + offset, 1);
            } else {
                for (size_t offset = 0; offset < block_size(kind) - PREFIX; offset += STEP)
                    __builtin_prefetch(ahead + offset, 1);
            }
        }
        return loaded.entries[count];
    }

    /// A block that the thread's loaded magazine does not have: from the one beside it, else from the pages; a block
    /// of a size that is not kept, from the heap.
    [[gnu::noinline]] static void* allocate_otherwise(size_t size);
    /// A block of a size that is not kept, or one that the thread's loaded magazine has no room for.
    [[gnu::noinline]] static void free_otherwise(void* raw, size_t kind, bool leftByObject) noexcept;
    /// A block that `free_marked` does not put in the loaded magazine: one of no mark, by its prefix, or one that
    /// `free_otherwise` takes.
    [[gnu::noinline]] static void free_marked_otherwise(void* raw, size_t mark, bool leftByObject) noexcept;
    /// A block of a kept size that goes home alone, once the thread has ended or where there is no memory for a
    /// magazine: apart, so that the magazine that it goes in takes no room on the stack of the common frees.
    [[gnu::noinline]] static void send_home_alone(void* raw, bool leftByObject) noexcept;
    /// Loads a magazine of the class with blocks in it, the one beside the loaded one or one filled from the pages,
    /// keeping the empty one for the blocks that the thread frees; null where the heap has no memory for it.
    magazine* reload(size_t kind) noexcept;
    /// Loads a magazine of the class with room in it: the empty one beside the loaded one, else a new one, the full
    /// loaded one going beside it and the blocks of the full one that was beside it back to the pages. Null once the
    /// thread has ended or where there is no memory for a magazine.
    magazine* unload(size_t kind) noexcept;
    /// An empty magazine, the first of the thread's registering that they go back when it ends.
    magazine* new_magazine() noexcept;
    /// The thread's heap, taken with the first block or magazine that it asks for; null once the thread has ended or
    /// where there is no memory for one.
    heap* own_heap() noexcept;
    /// A block of `total` bytes with its prefix, of a page class beyond the kept ones, from the thread's pages; null
    /// where it has none.
    void* allocate_in_pages(size_t total) noexcept;
    void hand_back(magazine* held) noexcept;

    template <void (*clear)(void*) noexcept>
    [[gnu::noinline]] static void* allocate_object_otherwise(size_t size)
    {
        void* const block = allocate_otherwise(size);
        clear(block);
        return block;
    }

    friend class block_stream;
    friend struct release_lines;

    static constinit thread_local block_cache t_blocks ZELK_LOADED_WITH_PROGRAM;
    static commons s_commons;

    /// By one more than the class, and `s_unloaded` at 0, for the size that is not kept and where the thread has none,
    /// so that taking or freeing a block of any size, or of a class that an object marks, asks one question.
    std::array<magazine*, CLASSES_COUNT + 2> _loaded = none_loaded();
    magazine* _beside[CLASSES_COUNT]{};
    /// Of each larger class, the block of the thread's own pages that it freed last, or 0, for its next one: a thread
    /// that makes and frees one such block at a time then leaves its page, and the section that it lies in, as they
    /// are.
    uintptr_t _lastFreed[LARGER_CLASSES]{};
    /// The thread's own pages, once it has a magazine and until it ends.
    heap* _heap = nullptr;
    bool _drained = false;
    bool _closed = false;
};

} // namespace zelk::internal
