/*
 * The public pair asks the magic method first and then recurses on what an indirect object unwraps
 * to, so the target's own magic method gets its say too. The raw pair ends that chain at the
 * stored prototype.
 */
#include "zelk/modules/prototype_access.h"

#include "zelk/objects/call.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk {

using namespace internal;

Any prototype_of(Any const& object)
{
    if (auto const* own = magic_of(object, Magic::PROTOTYPE))
        return call_with(*own, object);
    if (object_walk::is_indirect(object))
        return prototype_of(unwrap(object));
    return raw_prototype_of(object);
}

Any raw_prototype_of(Any const& object)
{
    return object_of(object) ? object_of(object)->prototype() : Any();
}

void set_prototype_of(Any const& object, Any prototype)
{
    if (auto const* own = magic_of(object, Magic::SET_PROTOTYPE))
        call_with(*own, object, prototype);
    else if (object_walk::is_indirect(object))
        set_prototype_of(unwrap(object), std::move(prototype));
    else
        raw_set_prototype_of(object, std::move(prototype));
}

void raw_set_prototype_of(Any const& object, Any prototype)
{
    // Identity is compared, so an object given as its own prototype is silently ignored; an empty
    // prototype passes the test and is stored.
    if (object_of(object) && object_of(object) != object_of(prototype))
        object_of(object)->set_prototype(std::move(prototype));
}

} // namespace zelk
