#pragma once

#include "zelk/zelk.h"

#include <functional>
#include <string>

namespace zelk::test {

/// What the modules hold, as a host or a script reaches it: each class once, each module function, and the methods
/// and property accessors that each class defines, each with the dotted path by which it was reached.
struct ModuleVisitor {
    std::function<void(std::string const& path, Class_Generic const& type)> onClass = [](auto const&, auto const&) {};
    std::function<void(std::string const& path, I_Callable_Generic const& function)> onFunction = [](auto const&,
                                                                                                     auto const&) {};
    std::function<void(std::string const& path, Class_Generic const& type, I_Callable_Generic const& method)> onMethod =
        [](auto const&, auto const&, auto const&) {};
};

void walk_modules(ModuleVisitor const& visitor);

} // namespace zelk::test
