#pragma once

#include "zelk/classes/describe.h"
#include "zelk/values/Integer.h"
#include "zelk/values/integer_range.h"

// Classes and Types for the integers between two bounds. Their values are ordinary integer objects.

namespace zelk {
namespace internal {

/// A new class named "[min:max]", derived from Integer, whose Type matches the range. Throws the Error of a definition
/// that is refused.
WSHARED_API Class_Generic create_ranged_integer_class(int64_t min, int64_t max);
WSHARED_API Class_Generic create_unsigned_ranged_integer_class(uint64_t min, uint64_t max);

/// The Type "RangedInteger<min,max>" of such a class. `name` is that of its predicate, or empty for "[min:max]".
/// Its prototype is a function that answers a value in the range, and an Error for any other.
WSHARED_API Type create_ranged_integer_type(Class_Generic const& type, Any const& name, int64_t min, int64_t max);
WSHARED_API Type create_unsigned_ranged_integer_type(Class_Generic const& type, Any const& name, uint64_t min,
                                                     uint64_t max);

/// The bounds of a ranged Type or an integer kind, at most `INT64_MAX`. Those of an Integer for any other Type.
WSHARED_API int64_t ranged_integer_type_min(Type const& type);
WSHARED_API int64_t ranged_integer_type_max(Type const& type);

/// Makes the class in hand an Integer whose fields start, and whose factory stays, within the range.
WSHARED_API class_builder& describe_integer_range(class_builder& type, String const& name, integer_range range);

/// A Type named `name` that matches the range, and to which the Types of narrower ranges conform.
WSHARED_API Type make_integer_range_type(Any const& type, String const& name, Any const& predicateName,
                                         integer_range range);

} // namespace internal

/// An Integer from `Min` to `Max`. `cast` makes one.
template <int64_t Min, int64_t Max>
class RangedInteger : public Integer {
    static_assert(Min <= Max);

    static bool isInRange(Any const& value) { return internal::integer_range(Min, Max).holds(value); }

    static Type makeType()
    {
        auto const type = internal::share<Class_Generic>(internal::class_object_of(descriptor));
        return internal::create_ranged_integer_type(type, {}, Min, Max);
    }

    ZELK_HANDLE(RangedInteger, .test = isInRange, .make_type = makeType)
};

template <int64_t Min, int64_t Max>
Class<RangedInteger<Min, Max>> const& RangedInteger<Min, Max>::getClass()
{
    return describe_once<RangedInteger>([](class_builder& type) {
        internal::integer_range const range(Min, Max);
        internal::describe_integer_range(type, range.text(), range);
    });
}

} // namespace zelk
