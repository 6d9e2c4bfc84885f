#include "zelk/brindor/KernelHandle.h"

#include "zelk/core/Error.h"
#include "zelk/core/results.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk::brindor::binding {
namespace {

using zelk::internal::object_of;

/// The box of the field, or the Error that stands in the way.
Any find_box(Any const& instance, kernel_field const& field)
{
    Any held = zelk::internal::slot_value(instance, field.index);
    if (field.is_box(held))
        return held;

    Any value = instance.fieldValue(field.key);
    value = zelk::internal::unwrap(std::move(value));
    if (auto error = Error::cast(value))
        return std::move(error).unwrap();
    if (Any box = box_along_prototypes(value, field.is_box); object_of(box))
        return box;
    return zelk::internal::result_error_cast_source(zelk::internal::native_type_name(field.native_type), value);
}

} // namespace

Any box_along_prototypes(Any const& value, bool (*is_box)(Any const& value) noexcept)
{
    Any reached = value;
    for (size_t depth = 0; object_of(reached) && depth < 64; ++depth) {
        if (is_box(reached))
            return reached;
        reached = object_of(reached)->prototype();
    }
    return {};
}

Any kernel_box(Any const& instance, kernel_field const& field)
{
    Any box = find_box(instance, field);
    if (zelk::internal::is_error_result(box))
        throw zelk::internal::unchecked_cast<Error>(std::move(box));
    return box;
}

Any kernel_box_or_none(Any const& instance, kernel_field const& field) noexcept
{
    try {
        Any box = find_box(instance, field);
        return field.is_box(box) ? box : Any();
    } catch (...) {
        return {};
    }
}

Any make_kernel_instance(zelk::internal::type_descriptor const& handle, uint32_t index, Any box)
{
    Any instance = zelk::internal::unsafe_create_instance(handle);
    zelk::internal::set_slot_value(instance, index, std::move(box));
    return instance;
}

void throw_empty_pointer()
{
    throw Error("Empty pointer.");
}

void throw_not_of(std::type_info const& wanted, Any const& box)
{
    throw zelk::internal::result_error_cast_source(zelk::internal::native_type_name(wanted), box);
}

} // namespace zelk::brindor::binding
