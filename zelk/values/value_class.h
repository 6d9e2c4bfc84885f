#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/describe.h"
#include "zelk/types/Ordering.h"

// What the descriptions of the immutable value classes share.

namespace zelk::internal {

/// Makes the class immutable and cloneable, with the value itself as its every copy.
template <class T>
class_builder& describe_value_class(class_builder& type)
{
    constexpr std::string_view DOC = "Returns self (immutable).";
    auto const itself = +[](T const& self) { return self; };
    return type.extends<I_Cloneable, I_Immutable>().template override_methods<I_Cloneable>(
        method(I_Cloneable::$clone, itself).doc(DOC), method(I_Cloneable::$deepClone, itself).doc(DOC));
}

/// The factory of the class `name`: `initial` for no argument, and what `convert` makes of one.
WSHARED_API Any default_or_converted(std::string_view name, Any const& initial, function_argument const& convert);

/// `source` if it is of the handle class, else what its "__tryConvertTo__" gives, else `Error::invalidArgument`.
WSHARED_API Any convert_or_refuse(type_descriptor const& handle, Any const& source);

/// Whether `type` is the class of `T` itself.
template <class T>
bool is_class_of(Class_Generic const& type)
{
    return object_of(type) == class_object_of(T::descriptor);
}

WSHARED_API Ordering ordering_of(std::partial_ordering order);

/// The order of two values that have no other: that of the objects they stand for.
WSHARED_API Ordering identity_order(Any const& a, Any const& b);

/// The method "__compare__" of a class whose values are ordered by `Order`, and against all others by identity.
template <class T, auto Order>
method_builder compare_method()
{
    return method(
        Any::$__compare__, +[](T const& self, Any const& other) {
            auto const peer = T::cast(other);
            return peer ? ordering_of(Order(self, peer.unwrap())) : identity_order(self, other);
        });
}

/// A new instance of the class of a handle, with these values in its first slots.
WSHARED_API Any make_value_instance(type_descriptor const& handle, std::initializer_list<Any> fields);

/// `value`, which from now on is never destroyed and never counted.
WSHARED_API Any immortal(Any value) noexcept;

/// What a slot holds, loaded if it is external. Empty for anything that has no such slot.
WSHARED_API Any loaded_slot_value(Any const& instance, uint32_t index);

/// The integer in a slot; 0 when it holds anything else.
WSHARED_API int64_t integer_in_slot(Any const& instance, uint32_t index);

} // namespace zelk::internal
