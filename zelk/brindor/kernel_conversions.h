#pragma once

#include "XEB/publ/Core/String.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/brindor/kernel_enum.h"
#include "zelk/callables/native_conversions.h"
#include "zelk/core/BadArgument.h"

// How the kernel's types cross the border of a closure: an interface or a smart pointer to one as the instance of its
// handle class, an enumeration as the constant of its enum class, and a foundation string as a String.

namespace zelk::brindor {

template <class T>
concept kernel_interface = requires { typename kernel_handle_of<std::remove_const_t<T>>::type; };

template <class T>
concept kernel_enumeration = std::is_enum_v<T> && requires { typename kernel_enum_of<T>::type; };

/// A String with the code units of `text`.
WSHARED_API zelk::String String(xeb::String const& text);

/// A foundation string with the code units of `text`.
WSHARED_API xeb::String kernel_string(zelk::String const& text);

/// A length that the kernel's 32-bit counts can hold. Throws the Error "Invalid argument: {}." for any other.
WSHARED_API uint32_t kernel_length(int64_t length);

/// The Error "Invalid argument: {}." of the data bindings, with `value` in the placeholder and as the Error's value.
WSHARED_API Error invalid_argument(Any const& value);

} // namespace zelk::brindor

namespace zelk {

template <brindor::kernel_interface Interface>
struct conversion<Interface> {
    using handle = brindor::kernel_handle_t<Interface>;
    static xeb::smart_ptr<Interface> from(Any const& checked) { return internal::borrow<handle>(checked)->pointer(); }
};

template <brindor::kernel_interface Interface>
struct conversion<xeb::smart_ptr<Interface>> {
    using handle = brindor::kernel_handle_t<Interface>;
    static xeb::smart_ptr<Interface> from(Any const& checked) { return internal::borrow<handle>(checked)->pointer(); }
    /// A new instance on every call, a null pointer too.
    static Any to(xeb::smart_ptr<Interface> pointer) { return handle(std::move(pointer)); }
};

/// A pointer that carries no reference of its own, as a result.
template <brindor::kernel_interface Interface>
struct conversion<Interface*> {
    using handle = brindor::kernel_handle_t<Interface>;
    static Any to(Interface* pointer) { return handle(xeb::smart_ptr<Interface>(pointer)); }
};

template <brindor::kernel_enumeration Enumeration>
struct conversion<Enumeration> {
    using handle = typename brindor::kernel_enum_of<Enumeration>::type;
    /// Of a closed enum, only the listed numbers: the kernel takes no other, so a number that no constant has (which
    /// coercion makes into a nameless value) is refused as an argument that cannot be converted. The refusal names the
    /// number, as a nameless value shows no text of its own.
    static Enumeration from(Any const& checked)
    {
        int64_t const value = internal::borrow<handle>(checked)->value();
        if constexpr (!std::is_base_of_v<I_Flags, handle>) {
            if (!handle::tryFromValue(value).has_value())
                throw BadArgument(handle::getType(), Integer(value));
        }
        return static_cast<Enumeration>(value);
    }
    /// The constant of that number, or a value without a name.
    static Any to(Enumeration value) { return handle(static_cast<typename handle::Value>(value)); }
};

template <>
struct conversion<xeb::String> {
    using handle = String;
    static xeb::String from(Any const& checked) { return brindor::kernel_string(*internal::borrow<String>(checked)); }
    static Any to(xeb::String const& text) { return brindor::String(text); }
};

} // namespace zelk
