#pragma once

#include "platform/Export.h"

#include <cstdint>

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

private:
    /// Whether the release that reaches the object of `entry` ends it: not one held elsewhere too, nor one of which the
    /// entry's mark says that only a weak reference goes.
    static bool dies(uintptr_t entry) noexcept;
    /// Calls `visit` with each object that `object` holds, in the order in which its release lets go of them.
    template <class Visit>
    static void for_each_held(object_value const& object, Visit const& visit) noexcept;
};

} // namespace zelk::internal
