#pragma once

#include <algorithm>
#include <cstdlib>
#include <new>

namespace xeb::internal {

/// Room for `count` items, to be handed to a caller who releases it with `free` or `FreeStringA`. It is never null, not
/// even for no items: a failure throws `std::bad_alloc`.
template <class T>
T* NewCallerBlock(size_t count)
{
    void* const block = std::malloc(std::max<size_t>(count, 1) * sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

} // namespace xeb::internal
