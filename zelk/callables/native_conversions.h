/*
 * Pairs each native type with the handle class that stands for it, so that closures can pass bool,
 * numbers, text and member keys. A closure converts an argument to that handle class before it
 * calls `from`, so no `from` here tests the type again.
 */
#pragma once

#include "zelk/callables/conversion.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/String.h"

// The conversions of the language's own types.

namespace zelk {

template <>
struct conversion<bool> {
    using handle = Boolean;
    static bool from(Any const& checked) { return internal::borrow<Boolean>(checked)->value(); }
    static Any to(bool value) noexcept { return value; }
};

template <internal::native_integer T>
struct conversion<T> {
    using handle = internal::integer_kind_of<T>;
    // The cast checks no range itself and relies on the value being of the handle kind already.
    static T from(Any const& checked) { return static_cast<T>(internal::integer_value_of(checked)); }
    static Any to(T value) { return value; }
};

template <std::floating_point T>
struct conversion<T> {
    using handle = Float;
    // For `float` the cast loses precision: 0.1 arrives as about 0.100000001.
    static T from(Any const& checked) { return static_cast<T>(internal::borrow<Float>(checked)->value()); }
    static Any to(T value) { return value; }
};

template <>
struct conversion<char const*> {
    using handle = String;
    // The native function gets a pointer to text that it does not own, so it must not free it.
    static char const* from(Any const& checked) { return internal::borrow<String>(checked)->c_str(); }
    static Any to(char const* text) { return text; }
};

template <>
struct conversion<std::string> {
    using handle = String;
    static std::string from(Any const& checked) { return internal::borrow<String>(checked)->toStdString(); }
    static Any to(std::string const& text) { return internal::result_text(text); }
};

/// The key of a member travels as its name.
template <internal::MemberKind Kind>
struct conversion<internal::key_of_kind<Kind>> {
    using handle = String;
    static internal::key_of_kind<Kind> from(Any const& checked) { return *internal::borrow<String>(checked); }
    static Any to(internal::member_key key) { return key.name(); }
};

} // namespace zelk
