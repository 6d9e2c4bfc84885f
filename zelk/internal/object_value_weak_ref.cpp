/*
 * Holds one weak count on the target while pointing at it, and gives it up just once even when the
 * contents are released before destruction.
 */
#include "zelk/internal/object_value_weak_ref.h"

#include "zelk/internal/shared_objects.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_weak_ref> g_empty;

} // namespace

constinit object_value* const g_value_weak_ref_empty = &g_empty.object;

object_value_weak_ref::object_value_weak_ref(object_value* target) noexcept : object_value(KIND), _target(target)
{
    if (_target)
        _target->retain_weak();
}

object_value_weak_ref::~object_value_weak_ref()
{
    release_contents();
}

void object_value_weak_ref::release_contents() noexcept
{
    if (auto* target = std::exchange(_target, nullptr))
        target->release_weak();
}

Any make_weak_ref(Any const& target)
{
    auto const* reference = object_if<object_value_weak_ref>(target);
    // The address is taken even if that target has died; the weak count that `reference` holds
    // keeps the memory there for the new object to retain.
    auto* object = reference ? const_cast<object_value*>(reference->target_address()) : object_of(target);
    return adopt(object ? new object_value_weak_ref(object) : &g_empty.object);
}

} // namespace zelk::internal
