/*
 * Chains the guards alive on a thread through their own `_outer` pointers, innermost first, so
 * that noting a subject allocates nothing and needs no lock.
 */
#include "zelk/base/recursion_guard.h"

#include <utility>

namespace zelk::internal {
namespace {

constinit thread_local recursion_guard const* t_innermost = nullptr;

} // namespace

recursion_guard::recursion_guard(Activity activity, void const* subject, void const* partner) noexcept
    : _activity(activity), _subject(subject), _partner(partner), _outer(std::exchange(t_innermost, this))
{}

recursion_guard::~recursion_guard()
{
    // Guards must end in reverse order of their making, on the thread that made them.
    t_innermost = _outer;
}

bool recursion_guard::reentered() const noexcept
{
    // The search starts one guard out, as this one would match itself.
    return chain_holds(_outer, _activity, _subject, _partner);
}

bool recursion_guard::is_active(Activity activity, void const* subject) noexcept
{
    // The null partner must match too: a subject noted as half of a pair is not found.
    return chain_holds(t_innermost, activity, subject, nullptr);
}

bool recursion_guard::chain_holds(recursion_guard const* guard, Activity activity, void const* subject,
                                  void const* partner) noexcept
{
    for (; guard; guard = guard->_outer) {
        if (guard->_activity == activity && guard->_subject == subject && guard->_partner == partner)
            return true;
    }
    return false;
}

} // namespace zelk::internal
