#pragma once

#include "zelk/objects/object_value_boxed.h"

namespace zelk {

/// A native value of type `T`, held in an object that scripts and fields can carry.
///
/// A sequence, set or map of the standard library whose items have a `conversion` implements the collection interfaces;
/// with a const `T` only those that read. `boxed_members<T>` adds constructors, methods and properties.
template <class T>
class Boxed : public Boxed_Generic {
    using Object = internal::object_value_boxed<T>;

    ZELK_SUBSET_HANDLE(Boxed, .test = Object::is_box, .make_type = Object::make_type, .key = Object::key)

    static Class_Generic const& getClass() { return Object::getClass(); }

    explicit Boxed(std::remove_const_t<T> value) : Any(Object::create(std::move(value))) {}

    /// Constructs the value in the box, for a type that cannot be moved.
    template <class... Arguments>
    explicit Boxed(std::in_place_t, Arguments&&... arguments)
        : Any(Object::create(std::forward<Arguments>(arguments)...))
    {}

    /// A copy of the value, made under the box's lock.
    std::remove_const_t<T> value() const { return internal::object_as<Object>(*this).value(); }
};

} // namespace zelk
