/*
 * Shared helpers with which collections walk, coerce, check, copy and count their elements.
 * Failures travel as values: the walk and the box reads that answer a Result run inside
 * errors_as_values, so an exception raised there comes back as the Error of that Result. The
 * functions keep no state between calls, and the box helpers build on each other, with
 * count_in_box taking its bound from one and its test from another.
 */
#include "zelk/collections/elements.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/collections/element_cursor.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

Result<None> for_each_element(Any const& iterable, Type const& type, function_ref<Result<None>(Any const&)> action)
{
    return errors_as_values([&]() -> Result<None> {
        iterator_iterable cursor(type, iterable);
        for (; !cursor.ended(); ++cursor)
            ZELK_TRY(action(*cursor));
        // A failing iterator or coercion ends the loop just as the last element does. Only the
        // outcome of the cursor tells these apart, so answering success here would hide the Error.
        return cursor.outcome();
    });
}

Result<None> fit_element(Any& element, Type const& type)
{
    if (!type.matches(element))
        element = ZELK_TRY(coerce(element, type));
    return {};
}

Result<None> fit_element(Any& element, mask_predicate const& predicate, Type const& type)
{
    if (predicate.accepts(element))
        return {};
    // A coercion's answer in which the cast of an Error finds one, up its prototypes or once computed, is that Error.
    Any coerced = coerce(element, type);
    if (auto error = Error::cast(coerced))
        return error.unwrap();
    // Assigned only once the coercion is known to hold no Error, so that a refused element stays
    // as the caller passed it.
    element = std::move(coerced);
    return {};
}

bool check_or_coerce(Any& element, mask_predicate const& predicate, Type const& type)
{
    // The reason for a refusal is dropped, but a success may still have replaced the element.
    return fit_element(element, predicate, type).has_value();
}

Result<None> check_element(Type const& type, Any const& element, char const* refusal)
{
    if (type.matches(element))
        return {};
    return Error(String(refusal).arg(type.name(), element));
}

Result<None> done_unless_frozen(bool done)
{
    // False is read as frozen and as nothing else, so a change that can fail for another reason
    // must not be reported through here.
    return done ? Result<None>() : Error::frozen();
}

Any error_of_element(Any const& element)
{
    auto const* reference = object_if<object_value_weak_ref>(element);
    Any const value = reference ? reference->resolve() : element;
    return is_error_result(value) ? value : Any();
}

Any raw_list_value(Any const& value)
{
    // Only an instance is looked through. A field that holds None or a failed read is no list, and
    // the next test turns it into an empty handle.
    Any const items = is_kind(value, ObjectType::INSTANCE) ? Any(value.fieldValue(List_Generic::$_items)) : value;
    return is_kind(items, ObjectType::LIST) ? items : Any();
}

std::optional<any_vector> snapshot_of(Any const& container)
{
    if (auto const* sequence = sequence_object_of(container))
        return sequence->copy_items_unsafe();
    if (auto const* map = object_if<object_value_hash_map>(container))
        return map->toList();
    if (auto const* set = object_if<object_value_hash_set>(container))
        return set->to_list();
    // Differs from an empty vector, which is what an empty container gives.
    return std::nullopt;
}

Result<Boolean> is_empty_length(Result<Integer> const& length)
{
    // The length is captured by value because a computed answer can run the test after the
    // caller's reference has gone. A length of 0 gives true, 3 gives false, and an Error is passed
    // on.
    auto const test = [length]() -> Result<Boolean> { return ZELK_TRY(length).value() <= 0; };
    if (!is_kind(length, ObjectType::COMPUTED))
        return test();
    return unchecked_cast<Result<Boolean>>(Computed_Generic::createInstance(Boolean::getType(), test));
}

Result<Integer> length_of_box(object_value_boxed_base const& box)
{
    return errors_as_values([&]() -> Result<Integer> { return static_cast<int64_t>(box.item_count().value_or(0)); });
}

Result<Boolean> is_empty_box(object_value_boxed_base const& box)
{
    return errors_as_values([&]() -> Result<Boolean> { return box.item_count().value_or(0) == 0; });
}

bool is_in_box_at(object_value_boxed_base const& box, int64_t index, Any const& item)
{
    return compare_objects_value(item, box.item_at(index, std::nullopt)) == ORDER_EQUAL;
}

Result<Integer> count_in_box(object_value_boxed_base const& box, Any const& item)
{
    return errors_as_values([&]() -> Result<Integer> {
        // A box that tells no length gives 0 here, so the count is 0 without a single read.
        int64_t const length = ZELK_TRY(length_of_box(box)).value();
        int64_t found = 0;
        // Each test adds 0 or 1: for the items 4, 7, 4 and the item 4, the count goes 1, 1, 2.
        for (int64_t index = 0; index < length; ++index)
            found += is_in_box_at(box, index, item);
        return found;
    });
}

} // namespace zelk::internal
