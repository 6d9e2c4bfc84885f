/*
 * Sets the object's own flag before passing the freeze on, so the hook already runs on a frozen
 * object; the hook's answer is dropped.
 */
#include "zelk/modules/freeze.h"

#include "zelk/objects/call.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk::internal {

Any freeze_impl(Any const& object)
{
    if (!object_of(object))
        return object;
    object_of(object)->freeze();
    if (auto const* own = magic_of(object, Magic::FREEZE))
        call_with(*own, object);
    else if (object_walk::is_indirect(object))
        freeze_impl(unwrap(object));
    return object;
}

} // namespace zelk::internal
