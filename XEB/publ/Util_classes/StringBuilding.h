#pragma once

#include "XEB/publ/Core/String.h"

#include <stdexcept>
#include <utility>

namespace xeb::internal {

/// A string of `size` units, which `write` fills through a pointer. Throws `std::length_error` when none can be so
/// long.
template <class Write>
String BuildString(uint64_t size, Write write)
{
    if (!std::in_range<int32_t>(size))
        throw std::length_error("The text is too long.");

    String result;
    auto const length = static_cast<int32_t>(size);
    write(result.getBuffer(length));
    result.releaseBuffer(length);
    return result;
}

} // namespace xeb::internal
