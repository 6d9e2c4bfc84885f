#pragma once

#include "zelk/brindor/kernel_conversions.h"

namespace zelk::brindor {

/// A lookup member of a kernel object as the body of a method: the object that it finds, in a new instance, or None
/// where it finds nothing.
template <class Member>
struct lookup_or_none;

template <class Found, class Interface, class... Keys>
struct lookup_or_none<xeb::smart_ptr<Found> (Interface::*)(Keys...) const> {
    using Result = kernel_handle_t<Found>;

    xeb::smart_ptr<Found> (Interface::*member)(Keys...) const;

    Option<Result> operator()(kernel_handle_t<Interface> const& self, Keys... keys) const
    {
        auto found = ((*self.pointer()).*member)(keys...);
        return found ? Option<Result>(Result(std::move(found))) : Option<Result>();
    }
};

template <class Member>
lookup_or_none(Member) -> lookup_or_none<Member>;

} // namespace zelk::brindor
