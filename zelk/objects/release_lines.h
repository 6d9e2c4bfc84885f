#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelk::internal {

class object_value;

/// The least that the release of an object must read, read and nothing else: for each object that the release visits,
/// in its order, its first line (its kind and marks) and its second (its counts and the four pointers); for an object
/// that dies with it and holds others, the line of the field that holds them and the lines of its storage that hold
/// their pointers. It writes nothing, frees nothing and takes no lock, so the caller must be alone with the object, as
/// the holder of its only handle is.
///
/// The lines are asked for ahead of their reads, as a walk that waits only on memory's pace would. What it answers is
/// a sum of what it read, which the caller keeps so that no read is left out.
struct release_lines {
    WSHARED_API static uint64_t read(object_value const& root) noexcept;

    /// Blocks of one size, in bytes, and how many of them.
    struct blocks_of_size {
        size_t bytes;
        size_t count;
    };
    /// The blocks of the kept sizes that the release of `root` frees for the objects that die and their watcher lists,
    /// by size, found by the same walk: what a walk at memory's own pace would cover. Throws `std::bad_alloc`.
    WSHARED_API static std::vector<blocks_of_size> blocks(object_value const& root);

    /// A block that a read of a document takes and the drop of the document frees: where it lies, the bytes that it is
    /// taken with, and whether it comes from the C heap, as the storage of more items than a list or a watcher list
    /// keeps inside itself does, rather than from `allocate_block`, as objects and tables do (where a block is beyond
    /// the kept sizes, `allocate_block` takes it from the C heap in turn).
    struct block_in_turn {
        void const* at;
        size_t bytes;
        bool fromHeap;
        /// Whether it holds an object, whose header comes first, rather than a table or the storage of items.
        bool holdsObject;
    };
    /// The blocks of `root` and of every value that dies with it, found by the same walk: `made` in the order in which
    /// the reader makes them, a container after what it holds, and `freed`, indexes into `made`, in the order in which
    /// the release of `root`, in its frames, frees them. The reader's own blocks, which a read frees before it ends,
    /// are none of them. Throws `std::bad_alloc`.
    struct blocks_in_turns {
        std::vector<block_in_turn> made;
        std::vector<size_t> freed;
    };
    WSHARED_API static blocks_in_turns in_turns(object_value const& root);

    // A walk over what a release ends asks for each object in stages: its header when the object is pushed, which is
    // all that most objects need; its storage once the walk comes within `STORAGE_AHEAD` places of it, by when its
    // header, which says where the storage lies, has come; and its header again at `HEADERS_AHEAD` places, for one that
    // was pushed long before and may have left the cache since.

    static constexpr size_t STORAGE_AHEAD = 4;
    static constexpr size_t HEADERS_AHEAD = 8;

    /// Asks for what the end of `object` reads past its header and the first line after it: the storage of a list's or
    /// a tuple's items, the rows and buckets of a map's or a set's table, and the objects in the first slots of an
    /// instance, such as the list or the map of a JSON array or object. The caller must be alone with the object.
    static void fetch_storage(object_value const& object) noexcept;

private:
    struct turns;

    /// What an object holds, as a release lets go of it: the items, the values of an instance's slots or of a map's
    /// pairs, a pair's key, its watchers, or anything else (its text, its types, its prototype).
    enum class part : uint8_t { CONTENT, KEY, WATCHER, OTHER };
    /// The turn of the dying object whose release reaches an entry of the walk, and the part of it that holds it.
    struct holder {
        uint32_t turn;
        part by;
    };
    static constexpr uint32_t NO_HOLDER = UINT32_MAX;

    /// The walk of `read`, which adds what it reads to `sum` and tells `seen` of each object that dies, and, where it
    /// follows the turns of the release, of each reference to one that does not die yet and of each end of one that
    /// died once what it holds has ended; false where it could not walk the whole.
    template <bool IN_TURNS, class Seen>
    static bool walk(object_value const& root, uint64_t& sum, Seen& seen) noexcept;
    /// Whether the release that reaches the object of `entry` ends it: not one held elsewhere too, nor one of which the
    /// entry's mark says that only a weak reference goes.
    static bool dies(uintptr_t entry) noexcept;
    /// Calls `visit` with each object that `object` holds and the part that holds it, in the order in which its
    /// release lets go of them.
    template <class Visit>
    static void for_each_held(object_value const& object, Visit const& visit) noexcept;
};

} // namespace zelk::internal
