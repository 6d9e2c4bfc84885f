/*
 * Makes the shared end-of-iteration error on first use and recognises it by object identity, not
 * by its message.
 */
#include "zelk/core/StopIteration.h"

#include "zelk/classes/describe.h"

namespace zelk {

using namespace internal;

Class<StopIteration> const& StopIteration::getClass()
{
    return describe_once<StopIteration>([](class_builder& type) {
        describe_special_result(type, "StopIteration", "Special result to notify about finished iteration.");
    });
}

Any const& StopIteration::shared()
{
    static constinit once<Any> error;
    return error.get(descriptor.name, [] { return createShared(descriptor, "Stop iteration"); });
}

bool internal::is_stop_iteration(Any const& value)
{
    // A value that is no error fails the first test, so the shared object is not asked for.
    return is_error_result(value) && object_of(value) == object_of(StopIteration());
}

} // namespace zelk
