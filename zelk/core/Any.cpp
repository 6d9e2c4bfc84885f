/*
 * The comparison operators of the universal handle and its access to members by key. Each
 * operation hands the work to a function of the compare, field, property or method modules. Fields
 * and properties mostly go through errors_as_values, which turns an exception into the Error of
 * the Result.
 */
#include "zelk/core/Any.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/field_slots.h"
#include "zelk/types/None.h"

namespace zelk {

using namespace internal;

bool Any::operator==(Any const& other) const
{
    // A pair that has no order is therefore unequal.
    return compare_objects_value(*this, other) == ORDER_EQUAL;
}

std::partial_ordering Any::operator<=>(Any const& other) const
{
    int32_t const order = compare_objects_value(*this, other);
    // The unordered code is itself a number, and comparing it with ORDER_EQUAL would report less
    // or greater, so it is sorted out first.
    return order == ORDER_UNORDERED ? std::partial_ordering::unordered : order <=> ORDER_EQUAL;
}

Option<I_Callable_Generic> Any::boundMethod(meta_method_untyped key) const
{
    auto const method = method_of(*this, key);
    if (!method)
        return {};
    // Unwrapping relies on the test above; a missing method has already given an empty Option.
    return method.unwrap().bindInstance(*this);
}

Result<Any> Any::fieldValue(meta_field_untyped key) const
{
    return errors_as_values([&] { return field_value_of_impl(*this, key); });
}

Result<Any> Any::propertyValue(meta_property_untyped key) const
{
    uint32_t fieldSlot = 0;
    if (Any const* getter = instance_getter_of(*this, key, fieldSlot)) [[likely]] {
        // A getter that only reads a fixed slot is not called: the slot is read as it would read it.
        if (fieldSlot != UINT32_MAX)
            return unchecked_cast<Result<Any>>(
                errors_as_values([&] { return field_value_by_index_impl(*this, fieldSlot); }));
        // The answer of the getter is taken as the Result as it stands, an Error included.
        return unchecked_cast<Result<Any>>(call_member(*getter, *this, {}));
    }
    // Reached only when no instance getter was found for the key.
    return errors_as_values([&] { return property_value_of_impl(*this, key); });
}

Result<None> Any::setFieldValue(meta_field_untyped key, Any value) const
{
    return errors_as_values([&] { return set_field_value_impl(*this, key, std::move(value)); });
}

Result<None> Any::setPropertyValue(meta_property_untyped key, Any const& value) const
{
    return errors_as_values([&] { return set_property_value_impl(*this, key, value); });
}

} // namespace zelk
