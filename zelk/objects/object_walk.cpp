/*
 * Follows computed values, weak references and prototypes one step at a time, refusing a step that
 * would close a cycle.
 */
#include "zelk/objects/object_walk.h"

#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_weak_ref.h"

#include <bit>

namespace zelk::internal {

bool object_walk::look_through()
{
    if (auto* computed = object_if<object_value_computed>(**this))
        return step_to(computed->evaluate());
    if (auto* reference = object_if<object_value_weak_ref>(**this))
        return step_to(reference->resolve());
    return false;
}

bool object_walk::to_prototype()
{
    auto const* object = object_of(**this);
    if (!object || !object->has_prototype())
        return false;
    Any prototype = object->prototype();
    return object_of(prototype) && step_to(std::move(prototype));
}

bool object_walk::step_to(Any next)
{
    auto const* object = object_of(next);
    if (object && (object == _start || object == object_of(_checkpoint)))
        return false;
    // Steps 1, 2, 4 and 8 move the checkpoint. In a cycle of three objects entered by step 4, step
    // 7 would meet the checkpoint again and is refused.
    if (std::has_single_bit(++_steps))
        _checkpoint = next;
    _reached = std::move(next);
    _current = &_reached;
    return true;
}

Any unwrap(Any value)
{
    if (!object_walk::is_indirect(value))
        return value;
    object_walk walk(value);
    while (walk.look_through()) {
    }
    // A value still indirect here means that the walk stopped on a cycle.
    return object_walk::is_indirect(*walk) ? Any() : *walk;
}

} // namespace zelk::internal
