/*
 * Keeps one shared Error for exhausted memory, made on first use, and recognises it by object
 * identity, so another Error with the same message does not count as a bad allocation.
 */
#include "zelk/core/BadAlloc.h"

#include "zelk/classes/describe.h"

namespace zelk {

using namespace internal;

Class<BadAlloc> const& BadAlloc::getClass()
{
    return describe_once<BadAlloc>([](class_builder& type) {
        describe_special_result(type, "BadAlloc", "Special result to notify about bad allocation.");
    });
}

Any const& BadAlloc::shared()
{
    static constinit once<Any> error;
    return error.get(descriptor.name, [] { return createShared(descriptor, "Allocation failed"); });
}

bool internal::is_bad_alloc(Any const& value)
{
    return is_error_result(value) && object_of(value) == object_of(BadAlloc());
}

} // namespace zelk
