/*
 * Takes a mask's predicate out of its slot once and then answers from that copy, so a later change
 * of the mask does not show.
 */
#include "zelk/types/mask_predicate.h"

#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/types/object_value_type_test.h"

namespace zelk::internal {

mask_predicate mask_predicate::of(Type const& type)
{
    mask_predicate taken;
    // Set even if the type is no instance: the result then has no predicate and accepts nothing,
    // whereas a default-made one reports accepts_all.
    taken._taken = true;
    if (object_if<object_value_instance>(type)) {
        taken._predicate = slot_value(type, Type::$_predicate.index);
        // This bare pointer stays valid because _predicate holds the same object.
        taken._native = dynamic_cast<object_value_type_test const*>(object_of(taken._predicate));
        if (taken._native && taken._native->handle()) {
            taken._handle = taken._native->handle();
            taken._kinds = taken._handle->rule.kinds;
        }
    }
    return taken;
}

bool holds_quietly(type_descriptor const& handle, Any const& value) noexcept
{
    try {
        return holds(handle, value);
    } catch (...) {
        return false;
    }
}

bool mask_predicate::accepts_otherwise(Any const& value) const noexcept
{
    if (_native) [[likely]]
        return native_accepts(*_native, value);
    return is_kind(_predicate, ObjectType::CALLABLE) && is_true(call_with(_predicate, value));
}

} // namespace zelk::internal
