#pragma once

#include "zelk/core/Union.h"
#include "zelk/internal/recursion_guard.h"

namespace zelk::internal {

/// The deep copy of one container's elements. While it lives, a copy of the same container further down fails.
class element_copy {
public:
    /// `refusal` is the message, with a place for the display text of the value, of the Error for a value that cannot
    /// be copied.
    element_copy(object_value const& container, char const* refusal) noexcept
        : _guard(Activity::COPY, &container), _container(container), _refusal(refusal)
    {}

    /// Replaces `element` with its deep clone, after loading it if it is external. An empty handle stays.
    Result<None> replace_with_clone(Any& element) const;

private:
    recursion_guard _guard;
    object_value const& _container;
    char const* _refusal;
};

} // namespace zelk::internal
