#pragma once

#include "platform/Export.h"
#include "zelk/core/forward.h"
#include "zelk/core/keys.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/type_descriptor.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zelk {
namespace internal {

/// An object together with one strong reference, on its way into a handle.
struct instance_ptr {
    object_value* object;
};

struct handle_access;

template <class T>
concept handle = std::is_base_of_v<Any, T>;

template <class T>
concept native_integer = std::integral<T> && !std::same_as<T, bool>;

/// A string, a string view or a zero-terminated pointer, of any character width.
template <class T>
concept native_text =
    !handle<T> && !std::is_null_pointer_v<T> &&
    (std::is_convertible_v<T const&, std::string_view> || std::is_convertible_v<T const&, std::u16string_view> ||
     std::is_convertible_v<T const&, std::u32string_view> || std::is_convertible_v<T const&, std::wstring_view>);

template <class T>
concept native_value = std::is_arithmetic_v<T> || native_text<T>;

/// A standard string or string view of UTF-8 bytes or UTF-16 units.
template <class T>
concept standard_text = native_text<T> && (std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
                                           std::same_as<T, std::u16string> || std::same_as<T, std::u16string_view>);

// The objects of native values, each with a reference for the caller. Booleans, the integers -128 to 255, 0.0 and the
// empty text are shared and allocate nothing.

WSHARED_API object_value* make_boolean(bool value) noexcept;
WSHARED_API object_value* make_signed(int64_t value);
WSHARED_API object_value* make_unsigned(uint64_t value);
WSHARED_API object_value* make_float(double value);
WSHARED_API object_value* make_text(char const* text);
WSHARED_API object_value* make_text(std::string_view text);
WSHARED_API object_value* make_text(std::u16string_view text);
WSHARED_API object_value* make_text(std::u32string_view text);
WSHARED_API object_value* make_text(std::wstring_view text);
/// A new string object of the text, also when there is none.
WSHARED_API object_value* make_own_text(std::string_view text);
WSHARED_API object_value* make_own_text(std::u16string_view text);

template <class Char>
object_value* make_text(Char const* text)
{
    return make_text(text ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>());
}

template <native_value T>
object_value* make_object(T const& value)
{
    if constexpr (std::same_as<T, bool>)
        return make_boolean(value);
    else if constexpr (std::signed_integral<T>)
        return make_signed(value);
    else if constexpr (std::unsigned_integral<T>)
        return make_unsigned(value);
    else if constexpr (std::floating_point<T>)
        return make_float(static_cast<double>(value));
    else if constexpr (standard_text<T>)
        return make_own_text(std::basic_string_view<typename T::value_type>(value));
    else
        return make_text(value);
}

WSHARED_API Type make_any_type();

} // namespace internal

/// The handle on any value: one pointer that owns one strong reference. An empty handle counts as None.
///
/// Handles on one object may be used on any threads; one handle may not be assigned while another thread reads it.
class WSHARED_API Any {
    static inline constinit internal::handle_state _handleState{};

public:
    static constexpr internal::type_descriptor descriptor{.form = internal::type_descriptor::Form::ANY,
                                                          .name = "Any",
                                                          .state = &_handleState,
                                                          .rule = {.make_type = internal::make_any_type}};

    static Type const& getType() { return internal::type_of_handle(descriptor); }

    // The keys of the protocol members that classes define and the library calls.
    static inline constinit meta_property<Class_Generic> const $$__class__{"__class__"};
    static inline constinit meta_method<Any> const $__add__{"__add__"};
    static inline constinit meta_method<Any> const $__compare__{"__compare__"};
    static inline constinit meta_method<String> const $__display__{"__display__"};
    static inline constinit meta_method<None> const $__freeze__{"__freeze__"};
    static inline constinit meta_method<None> const $__init__{"__init__"};
    static inline constinit meta_method<None> const $__insertMethod__{"__insertMethod__"};
    static inline constinit meta_method<None> const $__insertProperty__{"__insertProperty__"};
    static inline constinit meta_method<Boolean> const $__isSame__{"__isSame__"};
    static inline constinit meta_method<Option<I_Callable_Generic>> const $__method__{"__method__"};
    static inline constinit meta_method<Any> const $__mul__{"__mul__"};
    static inline constinit meta_method<Option<I_Callable_Generic>> const $__ownMethod__{"__ownMethod__"};
    static inline constinit meta_method<HashMap<String, I_Callable_Generic>> const $__ownMethods__{"__ownMethods__"};
    static inline constinit meta_method<Boolean> const $__removeMethod__{"__removeMethod__"};
    static inline constinit meta_method<Any> const $__sub__{"__sub__"};
    static inline constinit meta_method<Any> const $__tryConvertTo__{"__tryConvertTo__"};
    static inline constinit meta_method<Any> const $__tryFrom__{"__tryFrom__"};

    constexpr Any() noexcept = default;

    /// A Boolean, an Integer, a Float or a String. Characters count as integers, and a null text as the empty one. A
    /// standard string or view of UTF-8 or UTF-16 gives a new object of its own, even when it is empty; other texts
    /// of no characters give the shared empty text.
    template <internal::native_value T>
    Any(T const& value) : _object(internal::make_object(value))
    {}

    /// A String of `length` code units.
    template <class Char>
        requires internal::native_text<Char const*>
    Any(Char const* text, int64_t length)
        : _object(internal::make_text(text && length > 0 ? std::basic_string_view<Char>(text, length)
                                                         : std::basic_string_view<Char>()))
    {}

    Any(Any const& other) noexcept : _object(other._object)
    {
        if (_object)
            _object->retain();
    }

    Any(Any&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}

    ~Any()
    {
        if (_object)
            _object->release();
    }

    Any& operator=(Any const& other) & noexcept { return *this = Any(other); }

    /// Exchanges the objects: the old one is released when `other` goes.
    Any& operator=(Any&& other) & noexcept
    {
        std::swap(_object, other._object);
        return *this;
    }

    friend void swap(Any& a, Any& b) noexcept { std::swap(a._object, b._object); }

    /// Compare by value, as `compare_objects_value` does.
    bool operator==(Any const& other) const;
    std::partial_ordering operator<=>(Any const& other) const;
    template <internal::native_value T>
    bool operator==(T const& other) const
    {
        return *this == Any(other);
    }
    template <internal::native_value T>
    std::partial_ordering operator<=>(T const& other) const
    {
        return *this <=> Any(other);
    }

    // Members by name. They look through computed values, weak references and prototypes, and never throw.

    /// The method under `key`, bound to this value.
    Option<I_Callable_Generic> boundMethod(meta_method_untyped key) const;
    Result<Any> fieldValue(meta_field_untyped key) const;
    Result<Any> propertyValue(meta_property_untyped key) const;
    Result<None> setFieldValue(meta_field_untyped key, Any value) const;
    Result<None> setPropertyValue(meta_property_untyped key, Any const& value) const;

protected:
    explicit Any(internal::instance_ptr owned) noexcept : _object(owned.object) {}

private:
    friend struct internal::handle_access;

    internal::object_value* _object = nullptr;
};

namespace internal {

struct handle_access {
    template <class T>
    static T adopt(object_value* object) noexcept
    {
        return T(instance_ptr{object});
    }
    static object_value* object(Any const& value) noexcept { return value._object; }
    static object_value* detach(Any& value) noexcept { return std::exchange(value._object, nullptr); }
};

/// The object of a handle, borrowed; null for an empty handle.
inline object_value* object_of(Any const& value) noexcept
{
    return handle_access::object(value);
}

/// Empties a handle and hands over its reference.
inline object_value* detach(Any&& value) noexcept
{
    return handle_access::detach(value);
}

/// A handle that takes over the caller's reference to `object`, which must be a `T`.
template <class T = Any>
T adopt(object_value* object) noexcept
{
    return handle_access::adopt<T>(object);
}

/// A handle with a reference of its own to `object`, which must be a `T` or null.
template <class T = Any>
T share(object_value const* object) noexcept
{
    auto* shared = const_cast<object_value*>(object);
    if (shared)
        shared->retain();
    return adopt<T>(shared);
}

/// `value` as a `T`, for a caller who knows that it is one.
template <class T>
T unchecked_cast(Any value) noexcept
{
    return adopt<T>(detach(std::move(value)));
}

inline bool is_kind(Any const& value, ObjectType kind) noexcept
{
    auto const* object = object_of(value);
    return object && object->type() == kind;
}

/// The object of `value`, which must be of the kind that `Object` implements.
template <class Object>
Object& object_as(Any const& value) noexcept
{
    return static_cast<Object&>(*object_of(value));
}

/// The object of `value` if it is of the kind that `Object` implements, else null.
template <class Object>
Object* object_if(Any const& value) noexcept
{
    return is_kind(value, Object::KIND) ? &object_as<Object>(value) : nullptr;
}

/// Whether `value` itself is None: an empty handle or the none object.
inline bool is_plain_none(Any const& value) noexcept
{
    auto const* object = object_of(value);
    return !object || object->type() == ObjectType::NONE;
}

/// A view of a value as a `T` that counts nothing. The value must be a `T`, and must outlive the view.
template <class T>
class borrowed {
public:
    explicit borrowed(object_value const* object) noexcept : _handle(adopt<T>(const_cast<object_value*>(object))) {}
    borrowed(borrowed const&) = delete;
    ~borrowed() {}

    T const& operator*() const noexcept { return _handle; }
    T const* operator->() const noexcept { return &_handle; }

private:
    union {
        T _handle;
    };
};

template <class T>
borrowed<T> borrow(Any const& value) noexcept
{
    return borrowed<T>(object_of(value));
}

} // namespace internal

/// Whether `T::cast(value)` finds a value.
template <internal::handle T>
bool is(Any const& value)
{
    Any found;
    return internal::try_cast(T::descriptor, value, found);
}

namespace internal {

/// The key of the property "@inlined".
inline constinit meta_property<Any> const $$inlined{"@inlined"};

} // namespace internal
} // namespace zelk
