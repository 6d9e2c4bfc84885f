#include "zelk/modules/identity.h"

#include "zelk/internal/call.h"
#include "zelk/internal/object_value_byte_array.h"
#include "zelk/internal/object_value_float.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_string.h"
#include "zelk/internal/object_value_weak_ref.h"
#include "zelk/internal/object_walk.h"
#include "zelk/internal/shared_objects.h"
#include "zelk/modules/compare.h"
#include "zelk/values/Integer.h"

namespace zelk {

using namespace internal;

namespace {

/// The longest text or run of bytes that `fast_equal` looks at.
constexpr size_t FAST_EQUAL_LIMIT = 4096;

uint64_t fnv1a(void const* data, size_t size) noexcept
{
    constexpr uint64_t OFFSET_BASIS = 14695981039346656037u;
    constexpr uint64_t PRIME = 1099511628211;
    uint64_t hash = OFFSET_BASIS;
    for (unsigned char const byte : std::span(static_cast<unsigned char const*>(data), size))
        hash = (hash ^ byte) * PRIME;
    return hash;
}

template <class T>
uint64_t hash_of_bytes(T value) noexcept
{
    return fnv1a(&value, sizeof value);
}

uint64_t hash_of_instance(Any const& instance)
{
    auto const* getter = magic_of(instance, Magic::HASH_GETTER);
    if (!getter)
        return static_cast<uint64_t>(ObjectType::INSTANCE);
    return Integer::cast(call_with(*getter, instance)).unwrap_or(0).value();
}

bool says_it_is_same(Any const& instance, Any const& other)
{
    auto const* isSame = magic_of(instance, Magic::IS_SAME);
    return isSame && is_true(unwrap(call_with(*isSame, instance, other)));
}

bool are_of_one_kind(Any const& a, Any const& b) noexcept
{
    return object_of(a) && is_kind(b, object_of(a)->type());
}

} // namespace

uint64_t hash_of(I_Immutable const& value)
{
    return hash_of_value(value);
}

uint64_t internal::hash_of_value(Any const& value)
{
    switch (auto const kind = object_of(value) ? object_of(value)->type() : ObjectType::NONE) {
    case ObjectType::BOOLEAN: return hash_of_bytes(is_true(value));
    case ObjectType::BYTE_ARRAY: {
        auto const bytes = object_as<object_value_byte_array>(value).bytes();
        return fnv1a(bytes.data(), bytes.size());
    }
    case ObjectType::CLASS: return reinterpret_cast<uintptr_t>(object_of(value));
    case ObjectType::FLOAT: return hash_of_bytes(object_as<object_value_float>(value).value());
    case ObjectType::INSTANCE: return hash_of_instance(value);
    case ObjectType::INTEGER: return hash_of_bytes(integer_value_of(value));
    case ObjectType::STRING: return object_as<object_value_string>(value).hash();
    default: return static_cast<uint64_t>(kind);
    }
}

bool is_same(Any const& a, Any const& b)
{
    using enum ObjectType;
    constexpr enum_set<ObjectType> SAME_BY_VALUE{BYTE_ARRAY, CALLABLE, FLOAT, INTEGER, STRING};
    Any const first = unwrap(a);
    Any const second = unwrap(b);
    if (are_of_one_kind(first, second) && SAME_BY_VALUE.contains(object_of(first)->type()))
        return compare_objects_value(first, second) == ORDER_EQUAL;
    return object_of(first) == object_of(second) || says_it_is_same(first, second);
}

bool internal::fast_equal(Any const& a, Any const& b)
{
    return fast_equal_builtin(a, b) || (are_of_one_kind(a, b) && says_it_is_same(a, b));
}

bool internal::fast_equal_builtin(Any const& a, Any const& b)
{
    if (object_of(a) == object_of(b))
        return true;
    if (!are_of_one_kind(a, b))
        return false;
    auto const equal = [&] { return compare_objects_value(a, b) == ORDER_EQUAL; };
    switch (object_of(a)->type()) {
    case ObjectType::BYTE_ARRAY:
        return object_as<object_value_byte_array>(a).bytes().size() <= FAST_EQUAL_LIMIT && equal();
    case ObjectType::STRING: return object_as<object_value_string>(a).u16_length() <= FAST_EQUAL_LIMIT && equal();
    case ObjectType::FLOAT:
    case ObjectType::INTEGER: return equal();
    case ObjectType::WEAK_REF:
        return object_as<object_value_weak_ref>(a).target_address() ==
               object_as<object_value_weak_ref>(b).target_address();
    default: return false;
    }
}

} // namespace zelk
