/*
 * Builds the Type of a subset handle, with the handle's own cast as predicate.
 */
#include "zelk/values/NonEmpty.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/type_masks.h"

namespace zelk::internal {

Type make_subset_type(type_descriptor const& handle)
{
    // The closure keeps a reference, so the descriptor must outlive the Type; NonEmpty's is
    // static.
    Any const predicate = make_closure([&handle](Any const& value) {
        Any found;
        return try_cast(handle, value, found);
    });
    Type type = make_mask(predicate, {predicate}, TypeFlag::EXPLICIT_NAME);
    set_slot_value(type, Type::$_name.index, handle.name);
    return type;
}

} // namespace zelk::internal
