#pragma once

#include "zelk/core/Any.h"

// The callables that give a member a body without native code: they read or write a field, call a method, or tell
// watchers of a call.

namespace zelk::internal {

/// A field as an accessor names it. It is made from a name or from a declared key, which adds the type and the slot.
struct field_reference {
    field_reference(char const* name) : key(name) {}
    field_reference(meta_field_untyped name) noexcept : key(name) {}

    template <class T>
    field_reference(meta_field<T> const& declared) : key(declared), type(&T::descriptor), index(declared.index)
    {}

    bool is_fixed() const noexcept { return index != meta_field<Any>::NOT_FIXED; }

    meta_field_untyped key;
    type_descriptor const* type = nullptr; ///< null stands for the type that the declaring class gives the field
    uint32_t index = meta_field<Any>::NOT_FIXED;
};

/// A callable of (self) that reads the field.
WSHARED_API Any make_field_getter(field_reference field);

/// A callable of (self, value) that writes the field. With a String as `transaction`, the object's watchers get
/// TRANSACTION_BEGIN and TRANSACTION_END with it around the write.
WSHARED_API Any make_field_setter(field_reference field, Any transaction = {});

/// A callable of (self) that calls the method of `self` under `key`, without `self` if the method is independent.
WSHARED_API Any make_method_getter(meta_method_untyped key);

/// A callable of (self, arguments...) that does nothing but tell the watchers of `self` that it was called:
/// METHOD_CALLED with the list of its name and the arguments.
WSHARED_API Any create_notify_call_function(String const& name);

/// The field that `callable` reads, if it is a field getter; else null.
WSHARED_API field_reference const* field_read_by(Any const& callable);
/// The field that `callable` writes, if it is a field setter; else null.
WSHARED_API field_reference const* field_written_by(Any const& callable);
/// The method that `callable` calls, if it is a method getter; else null.
WSHARED_API meta_method_untyped const* method_called_by(Any const& callable);

} // namespace zelk::internal
