/*
 * Demangles the name that the C++ runtime gives a type, so that "i" becomes "int".
 */
#include "platform/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace platform {

std::string readableTypeName(std::type_info const& type)
{
    std::unique_ptr<char, decltype(&std::free)> const name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    // Falls back to the raw name when demangling fails.
    return name ? name.get() : type.name();
}

} // namespace platform
