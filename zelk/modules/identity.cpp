/*
 * Hashes values and decides whether two of them are the same. The full test unwraps both sides and
 * then shares one comparison with the raw test, which leaves out the unwrapping and the instance
 * hooks. Hashing uses the content of bytes, text and numbers, and the bare kind for whatever has
 * no finer hash here. The fast tests stand apart: they may answer false for equal values, which
 * costs the caller no more than a needless store.
 */
#include "zelk/modules/identity.h"

#include "zelk/modules/compare.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/values/Integer.h"

namespace zelk {

using namespace internal;

namespace {

/// The longest text or run of bytes that `fast_equal` looks at.
constexpr size_t FAST_EQUAL_LIMIT = 4096;

// Each byte is mixed in by exclusive-or before the multiplication, which wraps modulo 2^64; an
// empty run gives the offset basis.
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
    // Without the getter all instances share one hash, so two that "__isSame__" declares the same
    // cannot hash apart; the comparison has to separate the others.
    if (!getter)
        return static_cast<uint64_t>(ObjectType::INSTANCE);
    return Integer::cast(call_with(*getter, instance)).unwrap_or(0).value();
}

bool says_it_is_same(Any const& instance, Any const& other)
{
    // False means either that there is no hook or that it said no; a caller that must tell these
    // apart looks the hook up itself.
    auto const* isSame = magic_of(instance, Magic::IS_SAME);
    return isSame && is_true(unwrap(call_with(*isSame, instance, other)));
}

bool are_of_one_kind(Any const& a, Any const& b) noexcept
{
    return object_of(a) && is_kind(b, object_of(a)->type());
}

/// An empty handle stands for the shared none object.
object_value const* object_or_none(Any const& value) noexcept
{
    return object_of(value) ? object_of(value) : g_value_none;
}

/// Whether the two are one object, or values that cannot be told apart, when asked without looking through them.
/// `ask` says whether an instance's "__isSame__" decides.
bool same_as_they_are(Any const& a, Any const& b, bool ask)
{
    using enum ObjectType;
    // For these types being one object does not settle the matter: the value comparison, the hook
    // or the box decides. IEEE NaN, for one, is unequal to itself.
    constexpr enum_set<ObjectType> MAY_DIFFER_FROM_ITSELF{FLOAT, INSTANCE, BOXED};
    constexpr enum_set<ObjectType> SAME_BY_VALUE{BYTE_ARRAY, CALLABLE, FLOAT, INTEGER, STRING};
    object_value const* const first = object_or_none(a);
    object_value const* const second = object_or_none(b);
    if (first == second && !MAY_DIFFER_FROM_ITSELF.contains(first->type()))
        return true;
    // Nothing is converted between kinds, so the integer 1 and the float 1.0 are not the same.
    // Below this line both sides have the type of `first`.
    if (first->type() != second->type())
        return false;
    if (SAME_BY_VALUE.contains(first->type()))
        return compare_objects_value(a, b) == ORDER_EQUAL;
    if (first->type() == BOXED)
        return object_as<object_value_boxed_base>(a).equals_value(b);
    if (first->type() != INSTANCE || !ask)
        return first == second;
    if (says_it_is_same(a, b))
        return true;
    // If the other side has a hook, its answer is final, even a no for one and the same object;
    // identity counts only where it has none.
    return magic_of(b, Magic::IS_SAME) ? says_it_is_same(b, a) : first == second;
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
    // Classes are compared by identity, so the address agrees with the comparison.
    case ObjectType::CLASS: return reinterpret_cast<uintptr_t>(object_of(value));
    case ObjectType::FLOAT: return hash_of_bytes(object_as<object_value_float>(value).value());
    case ObjectType::INSTANCE: return hash_of_instance(value);
    case ObjectType::INTEGER: return hash_of_bytes(integer_value_of(value));
    case ObjectType::STRING: return object_as<object_value_string>(value).hash();
    // Callables land here too: they are compared by value, and a hash of the address could part
    // two equal ones.
    default: return static_cast<uint64_t>(kind);
    }
}

bool is_same(Any const& a, Any const& b)
{
    return same_as_they_are(unwrap(a), unwrap(b), true);
}

bool raw_is_same(Any const& a, Any const& b)
{
    return same_as_they_are(a, b, false);
}

int64_t object_id(Any const& value)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(object_of(unwrap(value))));
}

bool internal::fast_equal(Any const& a, Any const& b)
{
    return fast_equal_builtin(a, b) || (are_of_one_kind(a, b) && says_it_is_same(a, b));
}

bool internal::fast_equal_builtin(Any const& a, Any const& b)
{
    // Unlike in `is_same`, an object here equals itself even if it is a NaN, as storing it again
    // changes nothing. An empty handle and the none object do not match.
    if (object_of(a) == object_of(b))
        return true;
    if (!are_of_one_kind(a, b))
        return false;
    auto const equal = [&] { return compare_objects_value(a, b) == ORDER_EQUAL; };
    switch (object_of(a)->type()) {
    case ObjectType::BYTE_ARRAY:
        // The size is tested before the content, which bounds the work: 4096 bytes are compared,
        // while 4097 count as different even if they match.
        return object_as<object_value_byte_array>(a).bytes().size() <= FAST_EQUAL_LIMIT && equal();
    case ObjectType::STRING: return object_as<object_value_string>(a).u16_length() <= FAST_EQUAL_LIMIT && equal();
    case ObjectType::FLOAT:
    case ObjectType::INTEGER: return equal();
    case ObjectType::EXTERNAL: {
        auto const& first = object_as<object_value_external>(a);
        auto const& second = object_as<object_value_external>(b);
        return first.target_address() == second.target_address() && first.index() == second.index() &&
               first.is_weak() == second.is_weak();
    }
    case ObjectType::WEAK_REF:
        return object_as<object_value_weak_ref>(a).target_address() ==
               object_as<object_value_weak_ref>(b).target_address();
    default: return false;
    }
}

} // namespace zelk
