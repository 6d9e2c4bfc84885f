#pragma once

#include "zelk/callables/conversion.h"
#include "zelk/values/Integer.h"

namespace zelk {
namespace internal {

/// Whether `value` itself is a raw pointer, and not just an integer.
WSHARED_API bool is_raw_pointer(Any const& value);

} // namespace internal

/// A native address that is carried and handed back, and never read, written or freed. It is an unsigned integer that
/// remembers what it was made as.
class WSHARED_API RawPointer : public Integer {
    ZELK_HANDLE(RawPointer, .test = internal::is_raw_pointer, .prototype = false)

    /// The null address, which is not None.
    RawPointer();
    explicit RawPointer(void* address);

    void* toVoidPtr() const noexcept;
    operator void*() const noexcept { return toVoidPtr(); }
};

template <>
struct conversion<void*> {
    using handle = RawPointer;
    static void* from(Any const& checked) noexcept { return internal::borrow<RawPointer>(checked)->toVoidPtr(); }
    static Any to(void* address) { return RawPointer(address); }
};

} // namespace zelk
