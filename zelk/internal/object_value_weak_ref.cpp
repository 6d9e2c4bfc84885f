#include "zelk/internal/object_value_weak_ref.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_weak_ref> g_empty;

} // namespace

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
    return adopt(object_of(target) ? new object_value_weak_ref(object_of(target)) : &g_empty.object);
}

} // namespace zelk::internal
