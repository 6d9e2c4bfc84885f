#pragma once

#include "zelk/memory/block_cache.h"

#include <chrono>
#include <cstddef>

namespace zelk::internal {

/// What the pages gave back to the C heap and to the system and took from them again, counted under the lock that all
/// threads share, and what that asks of what they take next. The memory that a process first takes is backed by the
/// system's small pages, as the C heap's is: on a virtual machine a 2 MB page of the system that no one has used for a
/// while takes longer to clear than the 512 small pages of its size take to fault in. The memory taken in place of what
/// went back to the system in the last three seconds, as much as went, asks for the system's 2 MB pages: a large block
/// taken then asks for them, as does one a section of which went back and is taken again then, for as long as it
/// lives, since a page given back moments before is cleared at once and goes back again in one piece. After each 64 MB
/// given back and not taken again, the heap's free pages go back to the system.
class block_cache::system_pages {
public:
    /// Counts `bytes` more as given back to the heap or to the system, of which the system backed `backedBytes`, which
    /// go back to the system now.
    void given_back(size_t bytes, size_t backedBytes) noexcept;
    /// Counts `bytes` as taken again from the heap or from the system.
    void taken_again(size_t bytes) noexcept;
    /// Whether the heap's free pages are to go back to the system now, as `RELEASED_BYTES` or more went back and
    /// were not taken again since they last went; they then count from nothing again.
    bool release_due() noexcept;

    /// Whether a large block is to ask the system for its large pages now: the bytes of what went back that it then
    /// counts as taken again, a large block's worth or what is left, or none where it is not to ask. A large page that
    /// the system has not handed out for a while, as a virtual machine's may have given its memory back to its host,
    /// takes more time to clear for each byte than small pages take to fault in one by one; a large page that was given
    /// back moments ago is cleared at once and gives back whole. So a large block asks where any of what went back in
    /// the last `GIVEN_BACK_LAPSE` is left.
    size_t large_pages_due() noexcept;
    /// Counts `taken`, what `large_pages_due` counted as taken for a large block that goes unused, or that the heap did
    /// not give, as not taken after all.
    void not_taken(size_t taken) noexcept;
    /// What went back to the system and is still to be taken again on large pages, at `now`.
    size_t given_back_lately(std::chrono::steady_clock::time_point now) const noexcept;

private:
    static constexpr std::chrono::steady_clock::duration GIVEN_BACK_LAPSE = std::chrono::seconds(3);

    /// What went back to the heap or to the system, less what came from them again, since the heap's free pages last
    /// went back to the system.
    size_t _releasedBytes = 0;
    /// What went back to the system, of the sections and large blocks, less what was taken again in its place on
    /// the system's large pages, and when the last of it went: it lapses `GIVEN_BACK_LAPSE` after that. Within that
    /// time a 2 MB page given back is cleared again in less time than 2 MB of small pages take to fault in; after it,
    /// in more.
    size_t _givenBackBytes = 0;
    std::chrono::steady_clock::time_point _givenBackAt{};
};

} // namespace zelk::internal
