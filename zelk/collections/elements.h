#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/base/function_ref.h"
#include "zelk/core/Error.h"
#include "zelk/core/Union.h"
#include "zelk/types/mask_predicate.h"

#include <optional>

// What all collections do with their elements.

namespace zelk::internal {

class object_value_boxed_base;

/// Calls `action` with each element of the iterable, coerced to `type`. Unlike a range loop it answers whatever ends
/// the walk early: the Error of the iterator, of a coercion or of `action`, or that of an exception.
WSHARED_API Result<None> for_each_element(Any const& iterable, Type const& type,
                                          function_ref<Result<None>(Any const&)> action);

/// Leaves an element of `type` as it is and replaces any other with its coercion, or answers why there is none.
WSHARED_API Result<None> fit_element(Any& element, Type const& type);

/// Keeps `element` where `predicate`, the predicate of `type` taken beforehand, answers true, and otherwise replaces it
/// with its coercion to `type`, or answers why there is none and leaves it as it was: a coercion that answers a value
/// in which the cast of an Error finds one answers that Error. Unlike `Type::matches`, the predicate tries no prototype
/// of the element: only the coercion may.
WSHARED_API Result<None> fit_element(Any& element, mask_predicate const& predicate, Type const& type);

/// Whether that `fit_element` succeeds.
WSHARED_API bool check_or_coerce(Any& element, mask_predicate const& predicate, Type const& type);

/// Refuses an element that is not of `type`. `refusal` is the message, with places for the type's name and the element.
WSHARED_API Result<None> check_element(Type const& type, Any const& element, char const* refusal);

/// The result of a change that a container's object answers with false when it is frozen.
WSHARED_API Result<None> done_unless_frozen(bool done);

/// The Error that `element` is or weakly refers to; else an empty handle. Nothing is evaluated.
WSHARED_API Any error_of_element(Any const& element);

/// A list itself, or the list in the field "_items" of an instance; else an empty handle.
WSHARED_API Any raw_list_value(Any const& value);

/// The elements of a built-in list, tuple, hash map or hash set as they are now. Nothing for any other value.
std::optional<any_vector> snapshot_of(Any const& container);

/// Whether a collection of that length is empty. A computed length gives a computed answer.
Result<Boolean> is_empty_length(Result<Integer> const& length);

/// The length that a box tells, 0 where it tells none. An exception of the box becomes the Error.
Result<Integer> length_of_box(object_value_boxed_base const& box);
/// Whether a box is empty: TRUE where it tells no length.
Result<Boolean> is_empty_box(object_value_boxed_base const& box);

// A boxed sequence's items are read through the box: an item that it answers, an Error included, is compared with
// `item`, while a read that throws ends the search or the count.

/// Whether the item at `index` equals `item`. Throws what the read throws.
bool is_in_box_at(object_value_boxed_base const& box, int64_t index, Any const& item);
/// How many items equal `item`, or the Error of a read.
Result<Integer> count_in_box(object_value_boxed_base const& box, Any const& item);

/// What the box's own `operation` answers for `arguments`; an exception that leaves it is the Error.
template <class R, class... Parameters, class... Arguments>
R box_answer(object_value_boxed_base& box, R (object_value_boxed_base::*operation)(Parameters...),
             Arguments const&... arguments)
{
    return errors_as_values([&]() -> R { return (box.*operation)(arguments...); });
}

} // namespace zelk::internal
