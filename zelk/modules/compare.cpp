#include "zelk/modules/compare.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Type.h"

namespace zelk::internal {
namespace {

int32_t order_of(std::partial_ordering order) noexcept
{
    if (order == std::partial_ordering::unordered)
        return ORDER_UNORDERED;
    return order < 0 ? ORDER_LESS : order > 0 ? ORDER_GREATER : ORDER_EQUAL;
}

int32_t reversed(int32_t order) noexcept
{
    return order >= ORDER_LESS && order <= ORDER_GREATER ? -order : ORDER_UNORDERED;
}

std::optional<int32_t> ask_instance(Any const& instance, Any const& other)
{
    auto const* compare = magic_of(instance, Magic::COMPARE);
    Any const answer = compare ? call_with(*compare, instance, other) : Any();
    auto const* order = object_if<object_value_integer>(answer);
    return order ? std::optional(static_cast<int32_t>(order->value())) : std::nullopt;
}

int32_t compare_with_instance(Any const& a, Any const& b)
{
    if (auto const order = ask_instance(a, b))
        return *order;
    if (auto const order = ask_instance(b, a))
        return reversed(*order);
    return address_order(a, b);
}

std::optional<double> number_in(Any const& value) noexcept
{
    if (auto const* number = object_if<object_value_float>(value))
        return number->value();
    if (auto const* number = object_if<object_value_integer>(value))
        return static_cast<double>(number->value());
    return std::nullopt;
}

/// The order that a comparison of two containers falls back on: the one at the higher address is GREATER.
int32_t container_address_order(Any const& a, Any const& b) noexcept
{
    return reinterpret_cast<intptr_t>(object_of(a)) > reinterpret_cast<intptr_t>(object_of(b)) ? ORDER_GREATER
                                                                                               : ORDER_LESS;
}

int32_t compare_item_sequences(Any const& a, Any const& b)
{
    any_vector const first = items_of(a);
    any_vector const second = items_of(b);
    int32_t order = order_of(first.size() <=> second.size());
    for (size_t index = 0; order == ORDER_EQUAL && index < first.size(); ++index)
        order = compare_objects_value(first[index], second[index]);
    return order;
}

/// Whether every pair of `a` has a key in `b` that compares EQUAL, with a value that does too (sets have no values).
bool holds_all_pairs_of(object_value_keyed const& a, object_value_keyed const& b)
{
    object_value_keyed::table theirs = b.copy_pairs_unsafe();
    for (auto const& [key, value] : a.copy_pairs_unsafe()) {
        auto const* match = theirs.find_hashed(object_value_keyed::hash_of_key(key), [&](Any const& stored) {
            return compare_objects_value(key, stored) == ORDER_EQUAL;
        });
        if (!match || compare_objects_value(value, match->value) != ORDER_EQUAL)
            return false;
    }
    return true;
}

int32_t compare_keyed(Any const& a, Any const& b)
{
    auto const& first = object_as<object_value_keyed>(a);
    auto const& second = object_as<object_value_keyed>(b);
    int32_t order = compare_objects_value(first.keys_type(), second.keys_type());
    if (order == ORDER_EQUAL && is_kind(a, ObjectType::HASH_MAP))
        order = compare_objects_value(object_as<object_value_hash_map>(a).values_type(),
                                      object_as<object_value_hash_map>(b).values_type());
    if (order == ORDER_EQUAL)
        order = order_of(first.length() <=> second.length());
    if (order == ORDER_EQUAL && !holds_all_pairs_of(first, second))
        order = container_address_order(a, b);
    return order;
}

/// Compares two containers. A pair met again inside its own comparison, or a failure, orders by address.
int32_t compare_containers(ObjectType kind, Any const& a, Any const& b)
{
    recursion_guard const guard(Activity::COMPARE, object_of(a), object_of(b));
    if (guard.reentered())
        return container_address_order(a, b);
    try {
        switch (kind) {
        case ObjectType::LIST: {
            int32_t const order = compare_objects_value(object_as<object_value_sequence>(a).elements_type(),
                                                        object_as<object_value_sequence>(b).elements_type());
            return order != ORDER_EQUAL ? order : compare_item_sequences(a, b);
        }
        case ObjectType::TUPLE: return compare_item_sequences(a, b);
        default: return compare_keyed(a, b);
        }
    } catch (...) {
        return container_address_order(a, b);
    }
}

int32_t compare_same_kind(ObjectType kind, Any const& a, Any const& b)
{
    switch (kind) {
    case ObjectType::BOOLEAN: return order_of(is_true(a) <=> is_true(b));
    case ObjectType::BYTE_ARRAY:
        return order_of(object_value_byte_array::compare(object_as<object_value_byte_array>(a),
                                                         object_as<object_value_byte_array>(b)) <=> 0);
    case ObjectType::CALLABLE:
        return object_as<object_value_callable>(a).is_same(object_as<object_value_callable>(b)) ? ORDER_EQUAL
                                                                                                : address_order(a, b);
    case ObjectType::FLOAT: return order_of(*number_in(a) <=> *number_in(b));
    case ObjectType::INTEGER:
        return order_of(object_as<object_value_integer>(a).value() <=> object_as<object_value_integer>(b).value());
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET:
    case ObjectType::LIST:
    case ObjectType::TUPLE: return compare_containers(kind, a, b);
    case ObjectType::STRING:
        return order_of(object_as<object_value_string>(a).compare(object_as<object_value_string>(b)) <=> 0);
    case ObjectType::BOXED: return object_as<object_value_boxed_base>(a).compare_value(b);
    case ObjectType::NONE: return ORDER_EQUAL;
    case ObjectType::UNDEFINED:
        // The shared undefined object orders before any other.
        return object_of(a) == g_value_undefined   ? ORDER_LESS
               : object_of(b) == g_value_undefined ? ORDER_GREATER
                                                   : address_order(a, b);
    default: return address_order(a, b);
    }
}

ObjectType kind_code(Any const& value) noexcept
{
    return object_of(value) ? object_of(value)->type() : ObjectType::NONE;
}

} // namespace

int32_t address_order(Any const& a, Any const& b) noexcept
{
    return order_of(std::compare_three_way()(object_of(a), object_of(b)));
}

int32_t compare_objects_value(Any const& a, Any const& b)
{
    constexpr enum_set<ObjectType> MAY_DIFFER_FROM_ITSELF{ObjectType::FLOAT, ObjectType::INSTANCE, ObjectType::BOXED};
    ObjectType const first = kind_code(a);
    ObjectType const second = kind_code(b);
    if (object_of(a) == object_of(b) && !MAY_DIFFER_FROM_ITSELF.contains(first))
        return ORDER_EQUAL;
    if (object_walk::is_indirect(a) || object_walk::is_indirect(b))
        return compare_objects_value(unwrap(a), unwrap(b));
    if (first == ObjectType::INSTANCE || second == ObjectType::INSTANCE)
        return compare_with_instance(a, b);
    if (first == second)
        return compare_same_kind(first, a, b);
    if (number_in(a) && number_in(b))
        return order_of(*number_in(a) <=> *number_in(b));
    return order_of(first <=> second);
}

} // namespace zelk::internal

namespace zelk {

int64_t compare_fields(Any const& a, Any const& b)
{
    auto const* first = internal::object_if<internal::object_value_instance>(a);
    auto const* second = internal::object_if<internal::object_value_instance>(b);
    if (!first || !second || &first->class_value() != &second->class_value())
        return object_id(a) - object_id(b);
    for (uint32_t index = 0; index < first->slot_count(); ++index) {
        Any const theirs = second->slot(index);
        if (int32_t const order = internal::compare_objects_value(first->slot(index), theirs))
            return order;
    }
    return 0;
}

Ordering compare_objects(Any const& a, Any const& b)
{
    return static_cast<Ordering::Value>(internal::compare_objects_value(a, b));
}

} // namespace zelk
