#pragma once

namespace zelk::internal {

/// What a fork does to one process-wide lock that making or releasing an object can take: `prepare` takes it in the
/// thread that forks, before the fork; `parent` releases it in the parent after; `child` makes it anew in the child,
/// where that thread is the only one, so that no lock there is held by a thread that the child lacks.
///
/// The handlers of every such lock are registered once, as the library loads, in the order in which the locks nest;
/// each is constant, so that none depends on the order in which files are initialised.
struct lock_across_fork {
    void (*prepare)();
    void (*parent)();
    void (*child)();
};

/// The lock under which classes are described (`definition_lock`).
extern lock_across_fork const definition_lock_across_fork;
/// The locks of the tables of interned member names.
extern lock_across_fork const member_names_across_fork;
/// The lock of the names of native types that boxed values give.
extern lock_across_fork const native_type_names_across_fork;
/// The lock of the handler that hears of each new Error.
extern lock_across_fork const error_handler_across_fork;
// The locks of the immortal objects are `object_value::immortals_across_fork`; the pages' lock is taken and made anew
// by `block_cache::before_fork` and the handlers beside it.

} // namespace zelk::internal
