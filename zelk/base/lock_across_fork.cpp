#include "zelk/base/lock_across_fork.h"

#include "platform/System.h"
#include "zelk/memory/block_cache.h"
#include "zelk/objects/object_value.h"

#include <array>
#include <ranges>

namespace zelk::internal {
namespace {

/// The lock of the pages of blocks, which the allocator's own handlers take and make anew.
constexpr lock_across_fork PAGES{block_cache::before_fork, block_cache::after_fork_in_parent,
                                 block_cache::after_fork_in_child};

/// Each lock may be held while a later one is taken, never the other way. Describing a class interns member names,
/// names native types, makes errors, takes the locks of shared objects and allocates; interning a name makes its text,
/// which allocates; naming a native type and reading the error handler take no other lock of ours; a thread that holds
/// an object's lock takes no lock but another object's and the pages'; the pages take none, and call the C heap outside
/// their lock.
constexpr std::array NESTED{&definition_lock_across_fork,         &member_names_across_fork,
                            &native_type_names_across_fork,       &error_handler_across_fork,
                            &object_value::immortals_across_fork, &PAGES};

/// Takes them outermost first, as a thread that needs them all would, so that the thread that forks waits only for
/// threads that will release what they hold.
void prepare()
{
    for (lock_across_fork const* lock : NESTED)
        lock->prepare();
}

void resume_in_parent()
{
    for (lock_across_fork const* lock : NESTED | std::views::reverse)
        lock->parent();
}

void resume_in_child()
{
    for (lock_across_fork const* lock : NESTED | std::views::reverse)
        lock->child();
}

[[maybe_unused]] bool const g_registered = (platform::keepAcrossFork(prepare, resume_in_parent, resume_in_child), true);

} // namespace
} // namespace zelk::internal
