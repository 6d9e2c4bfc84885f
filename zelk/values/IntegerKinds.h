#pragma once

#include "zelk/values/Integer.h"

#include <limits>

// The integers that fit a native type. Their values are ordinary integer objects.

namespace zelk {
namespace internal {

/// Whether `value` is an integer object within the bounds. An unsigned value counts as the signed one of its bits.
WSHARED_API bool is_integer_between(Any const& value, int64_t lowest, int64_t highest) noexcept;

template <class Native>
bool is_integer_that_fits(Any const& value)
{
    if constexpr (sizeof(Native) == sizeof(int64_t))
        return is_kind(value, ObjectType::INTEGER);
    else
        return is_integer_between(value, std::numeric_limits<Native>::min(), std::numeric_limits<Native>::max());
}

/// The kinds of object whose every value fits: all integers fit 64 bits, which lets a call take them unexamined.
template <class Native>
constexpr enum_set<ObjectType> integer_kinds_that_fit()
{
    if constexpr (sizeof(Native) == sizeof(int64_t))
        return {ObjectType::INTEGER};
    else
        return {};
}

} // namespace internal

#define ZELK_INTEGER_KIND(Kind, Native)                                                                                \
    class WSHARED_API Kind : public Integer {                                                                          \
        static Type makeType();                                                                                        \
        ZELK_HANDLE(Kind, .kinds = internal::integer_kinds_that_fit<Native>(),                                         \
                    .test = internal::is_integer_that_fits<Native>, .make_type = makeType)                             \
        Kind(Native value = 0) : Any(value) {}                                                                         \
    }

ZELK_INTEGER_KIND(Int8, int8_t);
ZELK_INTEGER_KIND(Int16, int16_t);
ZELK_INTEGER_KIND(Int32, int32_t);
ZELK_INTEGER_KIND(Int64, int64_t);
ZELK_INTEGER_KIND(UInt8, uint8_t);
ZELK_INTEGER_KIND(UInt16, uint16_t);
ZELK_INTEGER_KIND(UInt32, uint32_t);
ZELK_INTEGER_KIND(UInt64, uint64_t);

#undef ZELK_INTEGER_KIND

namespace internal {

template <size_t Size, bool Signed>
struct integer_kind;
template <>
struct integer_kind<1, true> : std::type_identity<Int8> {};
template <>
struct integer_kind<2, true> : std::type_identity<Int16> {};
template <>
struct integer_kind<4, true> : std::type_identity<Int32> {};
template <>
struct integer_kind<8, true> : std::type_identity<Int64> {};
template <>
struct integer_kind<1, false> : std::type_identity<UInt8> {};
template <>
struct integer_kind<2, false> : std::type_identity<UInt16> {};
template <>
struct integer_kind<4, false> : std::type_identity<UInt32> {};
template <>
struct integer_kind<8, false> : std::type_identity<UInt64> {};

/// The kind that stands for a native integer type.
template <native_integer T>
using integer_kind_of = typename integer_kind<sizeof(T), std::is_signed_v<T>>::type;

} // namespace internal
} // namespace zelk
