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
    /// The walk of `read`, which adds what it reads to `sum` and calls `dying` with each object that dies; false where
    /// it could not walk the whole.
    template <class Dying>
    static bool walk(object_value const& root, uint64_t& sum, Dying const& dying) noexcept;
    /// Whether the release that reaches the object of `entry` ends it: not one held elsewhere too, nor one of which the
    /// entry's mark says that only a weak reference goes.
    static bool dies(uintptr_t entry) noexcept;
    /// Calls `visit` with each object that `object` holds, in the order in which its release lets go of them.
    template <class Visit>
    static void for_each_held(object_value const& object, Visit const& visit) noexcept;
};

} // namespace zelk::internal
