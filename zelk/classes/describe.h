#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Type.h"

#include <type_traits>

// All that a `getClass()` needs to describe its class.

namespace zelk {

using internal::class_builder;

/// The body of `T::getClass()`. The first call has `describe` write the definition; every call answers the class, as
/// the `Class` or, for a generic handle, the `Generic` of `T`.
///
/// Any thread may be first. A refused definition throws its Error, and so does a description that comes back to its own
/// `getClass()`. Naming other handle classes, in signatures, fields or `getType()`, describes none of them.
template <class T, class Describe, class Described = std::remove_cvref_t<decltype(T::getClass())>>
Described const& describe_once(Describe const& describe)
{
    static constinit internal::once<Described> described;
    return described.get(T::descriptor.name, [&] {
        return internal::adopt<Described>(
            internal::describe_class(T::descriptor, [&](class_builder& type) { describe(type); }));
    });
}

/// A method over a native function or a callable; for `signature` see `method_builder::signature`.
inline internal::method_builder method(meta_method_untyped name, internal::function_argument const& function,
                                       std::string_view signature = {})
{
    return {name, function, signature};
}

/// A method without a body, until `reads`, `writes` or `value` gives it one.
template <class R = Any>
internal::method_builder abstract_method(meta_method_untyped name, std::string_view signature = {})
{
    return {name, R::descriptor, signature};
}

template <class R>
internal::method_builder abstract_method(meta_method<R> const& key, std::string_view signature = {})
{
    return {key, R::descriptor, signature};
}

template <class T = Any>
internal::property_builder property(meta_property_untyped name)
{
    return {name, T::descriptor};
}

template <class T>
internal::property_builder property(meta_property<T> const& key)
{
    return {key, T::descriptor};
}

inline internal::property_builder property(meta_property_untyped name, internal::function_argument const& getter)
{
    return property(name).getter(getter);
}

/// A field by name or by declared key.
inline internal::field_builder field(internal::field_reference name)
{
    return name;
}

inline internal::field_builder field(internal::field_reference name, internal::type_function type)
{
    return field(name).type(type);
}

// Bodies that many descriptions need.

/// The "clone" of a value that never changes.
template <class T>
T same_value(T const& self)
{
    return self;
}

/// A member that derived classes are to replace.
template <class R, class... Parameters>
Result<R> not_implemented(Parameters const&...)
{
    return Error::notImplemented();
}

/// A lookup that derived classes are to replace.
template <class R, class Key>
Option<R> finds_nothing(Key const&)
{
    return {};
}

} // namespace zelk
