/*
 * Makes weak references, sharing one immortal object among all that have no target.
 */
#include "zelk/objects/object_value_weak_ref.h"

#include "zelk/objects/shared_objects.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_weak_ref_static> g_empty;

} // namespace

constinit object_value* const g_value_weak_ref_empty = &g_empty.object;

Any make_weak_ref(Any const& target)
{
    auto const* reference = object_if<object_value_weak_ref>(target);
    // An existing reference is judged by the target address it holds, any other value by whether
    // `object_of` finds an object.
    bool const targetless = reference ? !reference->target_address() : !object_of(target);
    return adopt(targetless ? &g_empty.object : new object_value_weak_ref(target));
}

} // namespace zelk::internal
