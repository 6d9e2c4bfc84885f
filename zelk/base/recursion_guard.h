#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace zelk::internal {

/// The one guard that notices an object met again inside its own display, comparison, copy or conversion.
///
///     recursion_guard const guard(Activity::DISPLAY, &list);
///     if (guard.reentered())
///         return "...";
class WSHARED_API recursion_guard {
public:
    enum class Activity : uint8_t { COMPARE, CONSTRUCT, CONVERT, COPY, DISPLAY, HASH, READ };

    /// Notes that this thread is busy with `subject`, or with the pair of `subject` and `partner`.
    recursion_guard(Activity activity, void const* subject, void const* partner = nullptr) noexcept;
    ~recursion_guard();
    recursion_guard(recursion_guard const&) = delete;
    recursion_guard& operator=(recursion_guard const&) = delete;

    /// Whether this thread was already busy with the same thing.
    bool reentered() const noexcept;

    /// Whether this thread is busy with `subject`.
    static bool is_active(Activity activity, void const* subject) noexcept;

private:
    static bool chain_holds(recursion_guard const* guard, Activity activity, void const* subject,
                            void const* partner) noexcept;

    Activity _activity;
    void const* _subject;
    void const* _partner;
    recursion_guard const* _outer;
};

using Activity = recursion_guard::Activity;

} // namespace zelk::internal
