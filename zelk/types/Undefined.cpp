/*
 * Hands out handles to one shared global object and recognises it by its object kind, after
 * unwrapping, so creating an Undefined never allocates a new object.
 */
#include "zelk/types/Undefined.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/object_walk.h"

namespace zelk {

using namespace internal;

Class<Undefined> const& Undefined::getClass()
{
    return describe_once<Undefined>(
        [](class_builder& type) { type.extends<I_Immutable>().finalized().doc("Indicates the absence of a value."); });
}

Undefined::Undefined() noexcept : Any(instance_ptr{g_value_undefined}) {}

bool is_undefined(Any const& value)
{
    return is_kind(unwrap(value), ObjectType::UNDEFINED);
}

} // namespace zelk
