#pragma once

#include "zelk/core/Union.h"
#include "zelk/objects/call.h"

namespace zelk {

/// The method that a call on `object` would use: its own, what its class's "__method__" gives, its class's, or that of
/// its prototype, bound to the prototype.
WSHARED_API Option<I_Callable_Generic> method_of(Any const& object, meta_method_untyped key);

/// The method that the class of `object` itself declares. No dynamic method, magic method or prototype counts, and
/// computed values and weak references are not looked through.
WSHARED_API Option<I_Callable_Generic> raw_method_of(Any const& object, meta_method_untyped key);

/// The dynamic method of `object`, of what it stands for, or what its class's "__ownMethod__" gives.
WSHARED_API Option<I_Callable_Generic> own_method_of(Any const& object, meta_method_untyped key);

/// The dynamic method of `object` itself.
WSHARED_API Option<I_Callable_Generic> raw_own_method_of(Any const& object, meta_method_untyped key);

/// A new map of the dynamic methods of `object` or of what it stands for, or the map typed String to I_Callable that
/// its class's "__ownMethods__" gives.
WSHARED_API HashMap<String, I_Callable_Generic> own_methods_of(Any const& object);

/// A new map of the dynamic methods of `object` itself.
WSHARED_API HashMap<String, I_Callable_Generic> raw_own_methods_of(Any const& object);

/// Gives `object`, or what it stands for, a dynamic method in place of any of that name, and tells its watchers; an
/// instance's "__insertMethod__" decides instead. A frozen object, an empty name and a magic name are refused.
WSHARED_API Result<None> insert_method(Any const& object, meta_method_untyped key, I_Callable_Generic const& method);

/// `insert_method` on the object itself, without its class's hook.
WSHARED_API Result<None> raw_insert_method(Any const& object, meta_method_untyped key,
                                           I_Callable_Generic const& method);

/// Removes the dynamic method of `object`, or of what it stands for, and tells its watchers; an instance's
/// "__removeMethod__" decides instead. Removing a method that the object never had marks it as removed: true.
WSHARED_API Result<Boolean> remove_method(Any const& object, meta_method_untyped key);

/// `remove_method` on the object itself, without its class's hook. False for a frozen object.
WSHARED_API bool raw_remove_method(Any const& object, meta_method_untyped key);

namespace internal {

/// Whether the declared result of `method` conforms to the handle class `result`.
bool result_conforms(Any const& method, type_descriptor const& result);

/// Calls the method of `self`. A member that its class leaves abstract answers as its abstract function does ("[{}]
/// Unable to call an abstract function."); a missing one gives `error_method_not_found`. With `result`, so does one
/// whose declared result does not conform to that handle class.
WSHARED_API Any call_method_impl(Any const& self, meta_method_untyped key, Arguments arguments,
                                 type_descriptor const* result = nullptr) noexcept;

/// `call_method_impl` with the items of a pack.
WSHARED_API Result<Any> call_method_with_pack(Any const& self, meta_method_untyped key, Ellipsis<Any> const& arguments);

/// The method that the class of `self` implements, if nothing can stand in its way: no method of the object's own, no
/// "__method__" and no "__class__". Else null.
WSHARED_API Any const* cached_method_of(Any const& self, meta_method_untyped key);

/// The untyped step of `call_interface_method`.
WSHARED_API Any call_interface_method_impl(Any const& self, meta_method_untyped key, Arguments arguments,
                                           type_descriptor const& result);

/// What a method called by a key of result `expected` answers, as that result. A member that answers nothing passes
/// on only a failure: any other value that the method gives is left out.
WSHARED_API Any member_result(type_descriptor const& expected, Any value);

/// Calls a method by its declared key, through the full lookup.
template <class R, class... Values>
Result<R> call_meta_method(meta_method<R> const& key, Any const& self, Values const&... values)
{
    return unchecked_cast<Result<R>>(member_result(
        R::descriptor, call_method_impl(self, key, argument_array(as_argument(values)...), &R::descriptor)));
}

/// How a member of an interface handle reaches the implementation: the class's own method directly, and otherwise
/// `call_meta_method`. A method whose declared result does not conform to `R` counts as missing either way.
template <class R, class... Values>
Result<R> call_interface_method(meta_method<R> const& key, Any const& self, Values const&... values)
{
    return unchecked_cast<Result<R>>(
        call_interface_method_impl(self, key, argument_array(as_argument(values)...), R::descriptor));
}

namespace helpers {

WSHARED_API Error error_method_not_found(String const& name, Any const& object);

} // namespace helpers
} // namespace internal

/// Calls a method by key, with handles and native values. Every failure is an Error in the result.
template <class... Values>
Result<Any> call_method(Any const& object, meta_method_untyped key, Values const&... values)
{
    return internal::call_method_impl(object, key, internal::argument_array(internal::as_argument(values)...));
}

} // namespace zelk
