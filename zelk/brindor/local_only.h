#pragma once

#include "zelk/brindor/Database.h"

namespace zelk::brindor {

/// A member of the kernel database that must not run inside a server, as the body of a Database method. Its
/// arguments and `self` are converted first; then the thread's server mode is tested, and the member is called.
template <class Member>
struct local_only_decorator;

template <class R, class... Arguments>
struct local_only_decorator<R (xeb::I_Database::*)(Arguments...)> {
    R (xeb::I_Database::*member)(Arguments...);

    R operator()(Database const& self, Arguments... arguments) const
    {
        refuse_on_server();
        return ((*self.getDatabasePtr()).*member)(std::move(arguments)...);
    }
};

template <class Member>
local_only_decorator(Member) -> local_only_decorator<Member>;

} // namespace zelk::brindor
