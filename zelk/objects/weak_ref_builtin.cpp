/*
 * Takes one weak count on the target at construction and gives it back once, in the destructor or
 * an earlier release_contents.
 */
#include "zelk/objects/weak_ref_builtin.h"

#include <utility>

namespace zelk::internal {

weak_ref_builtin::weak_ref_builtin(ObjectType kind, Any const& target) noexcept
    : object_value(kind), _target(target_value(target))
{}

weak_ref_builtin::~weak_ref_builtin()
{
    release_contents();
}

void weak_ref_builtin::release_contents() noexcept
{
    // The exchange leaves null behind, so a second call finds nothing to release.
    if (auto* target = std::exchange(_target, nullptr))
        target->release_weak();
}

object_value* weak_ref_builtin::target_value(Any const& target) noexcept
{
    object_value* object = object_of(target);
    if (object && object->type() == ObjectType::WEAK_REF)
        object = static_cast<weak_ref_builtin*>(object)->_target;
    if (object)
        object->retain_weak();
    return object;
}

} // namespace zelk::internal
