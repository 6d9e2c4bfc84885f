#pragma once

#include "zelk/base/recursion_guard.h"
#include "zelk/core/Union.h"

namespace zelk::internal {

/// The deep copy of one container's elements. While it lives, a copy of the same container further down fails.
class element_copy {
public:
    /// Which Errors end the copy as they are. Any other Error is a value that cannot be copied.
    enum class Errors : bool {
        HELD,  ///< every Error that an element is, points to as a weak reference, or loads as when it is external
        LOADED ///< only the Error that an external element loads as, or that what it loads as stands for
    };

    /// `refusal` is the message, with a place for the display text of the value, of the Error for a value that cannot
    /// be copied.
    element_copy(object_value const& container, char const* refusal, Errors errors = Errors::HELD) noexcept
        : _guard(Activity::COPY, &container), _container(container), _refusal(refusal), _errors(errors)
    {}

    /// Replaces `element` with its deep clone, after loading it if it is external. An empty handle stays.
    Result<None> replace_with_clone(Any& element) const;

private:
    recursion_guard _guard;
    object_value const& _container;
    char const* _refusal;
    Errors _errors;
};

} // namespace zelk::internal
