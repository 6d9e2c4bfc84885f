#pragma once

#include "zelk/core/Any.h"
#include "zelk/core/Union.h"

// The macros that make a class a handle. A handle class derives virtually from `Any` and from its interfaces, and has
// no data of its own.
//
// A constructor of a handle class does all its work in the initialiser of `Any`, never in its body: that initialiser
// is skipped when the class serves as the base of another handle.

namespace zelk::internal {

/// `class_of_handle`, for code that does not see what a class object is.
WSHARED_API object_value* class_object_of(type_descriptor const& handle);

/// The descriptors of `Ts`, and a null that keeps the array from being empty.
template <class... Ts>
inline constexpr type_descriptor const* descriptor_array[] = {&Ts::descriptor..., nullptr};

template <class... Ts>
constexpr std::span<type_descriptor const* const> descriptors_of() noexcept
{
    return {descriptor_array<Ts...>, sizeof...(Ts)};
}

/// The class that the generic class of `handle` makes of `types`. Throws the Error of a refused instantiation.
WSHARED_API Any instantiate_handle(type_descriptor const& handle, type_arguments types);

template <class T>
Class<T> const& instantiated_class()
{
    static constinit once<Class<T>> instantiation;
    return instantiation.get(T::descriptor.name, [] { return share<Class<T>>(class_object_of(T::descriptor)); });
}

} // namespace zelk::internal

/// The members that all typed handles have. Use one of the macros below.
#define ZELK_HANDLE_MEMBERS(Handle)                                                                                    \
protected:                                                                                                             \
    friend struct ::zelk::internal::handle_access;                                                                     \
    explicit Handle(::zelk::internal::instance_ptr owned) noexcept : ::zelk::Any(owned) {}                             \
    /* For derived handles. A default constructor that the class declares itself is preferred. */                      \
    template <class = void>                                                                                            \
    Handle() noexcept                                                                                                  \
    {}                                                                                                                 \
                                                                                                                       \
public:                                                                                                                \
    Handle(Handle const&) = default;                                                                                   \
    Handle(Handle&&) = default;                                                                                        \
    Handle& operator=(Handle const& other)& noexcept                                                                   \
    {                                                                                                                  \
        ::zelk::Any::operator=(other);                                                                                 \
        return *this;                                                                                                  \
    }                                                                                                                  \
    Handle& operator=(Handle&& other)& noexcept                                                                        \
    {                                                                                                                  \
        ::zelk::Any::operator=(static_cast<::zelk::Any&&>(other));                                                     \
        return *this;                                                                                                  \
    }                                                                                                                  \
    template <class Self = Handle>                                                                                     \
    static ::zelk::Option<Self> cast(::zelk::Any const& value)                                                         \
    {                                                                                                                  \
        return ::zelk::internal::unchecked_cast<::zelk::Option<Self>>(                                                 \
            ::zelk::internal::cast_value(descriptor, value));                                                          \
    }                                                                                                                  \
    static ::zelk::Type const& getType()                                                                               \
    {                                                                                                                  \
        return ::zelk::internal::type_of_handle(descriptor);                                                           \
    }

/// Gives the handle of a class its constructors, assignments, `descriptor`, `cast` and `getType`, and declares
/// `getClass`, which its source file defines with `describe_once`. What follows the macro is public.
///
/// The further arguments initialise its `cast_rule`: `ZELK_HANDLE(Range, .bit = CastBit::Range)`.
#define ZELK_HANDLE(Handle, ...) ZELK_HANDLE_OF_CLASS(::zelk::Class<Handle>, Handle, __VA_ARGS__)

/// `ZELK_HANDLE` whose `getClass` answers the class as a `ClassHandle`.
#define ZELK_HANDLE_OF_CLASS(ClassHandle, Handle, ...)                                                                 \
public:                                                                                                                \
    static ClassHandle const& getClass();                                                                              \
                                                                                                                       \
private:                                                                                                               \
    using CastBit = ::zelk::internal::CastBit;                                                                         \
    using ObjectType = ::zelk::internal::ObjectType;                                                                   \
    static inline constinit ::zelk::internal::handle_state _handleState{};                                             \
    static void describeClass()                                                                                        \
    {                                                                                                                  \
        [[maybe_unused]] auto const& described = getClass();                                                           \
    }                                                                                                                  \
                                                                                                                       \
public:                                                                                                                \
    static constexpr ::zelk::internal::type_descriptor descriptor{.form =                                              \
                                                                      ::zelk::internal::type_descriptor::Form::CLASS,  \
                                                                  .name = #Handle,                                     \
                                                                  .state = &_handleState,                              \
                                                                  .describe = describeClass,                           \
                                                                  .rule = {__VA_ARGS__}};                              \
    ZELK_HANDLE_MEMBERS(Handle)

/// The same for the handle of a generic class, whose `getClass()` answers the generic as a `Generic` of the handle
/// (see "zelk/types/Generic.h"), and which also has `getClass(types...)`: the class instantiated with those Types, the
/// same class for the same list. It throws the Error of an instantiation that is refused. The interfaces
/// call it `genericInstance`.
#define ZELK_GENERIC_HANDLE(Handle, ...)                                                                               \
    ZELK_HANDLE_OF_CLASS(::zelk::Generic<Handle>, Handle, __VA_ARGS__)                                                 \
    template <std::same_as<::zelk::Type>... Types, class Result = ::zelk::Class_Generic>                               \
        requires(sizeof...(Types) > 0)                                                                                 \
    static Result getClass(Types const&... types)                                                                      \
    {                                                                                                                  \
        ::zelk::Type const* const arguments[] = {&types...};                                                           \
        return ::zelk::internal::unchecked_cast<Result>(::zelk::internal::instantiate_handle(descriptor, arguments));  \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    template <std::same_as<::zelk::Type>... Types, class Result = ::zelk::Class_Generic>                               \
        requires(sizeof...(Types) > 0)                                                                                 \
    static Result genericInstance(Types const&... types)                                                               \
    {                                                                                                                  \
        return getClass(types...);                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
public:

/// The same for the typed shell of a generic class: `ZELK_TYPED_HANDLE(HashMap, HashMap_Generic, K, V)`.
/// Its class is the instantiation of the generic one, and it casts by the generic one's rule.
#define ZELK_TYPED_HANDLE(Handle, Generic, ...)                                                                        \
private:                                                                                                               \
    static inline constinit ::zelk::internal::handle_state _handleState{};                                             \
                                                                                                                       \
public:                                                                                                                \
    static constexpr ::zelk::internal::type_descriptor descriptor{                                                     \
        .form = ::zelk::internal::type_descriptor::Form::INSTANTIATION,                                                \
        .name = #Handle,                                                                                               \
        .state = &_handleState,                                                                                        \
        .generic = &Generic::descriptor,                                                                               \
        .arguments = ::zelk::internal::descriptors_of<__VA_ARGS__>()};                                                 \
    static ::zelk::Class<Handle> const& getClass()                                                                     \
    {                                                                                                                  \
        return ::zelk::internal::instantiated_class<Handle>();                                                         \
    }                                                                                                                  \
    ZELK_HANDLE_MEMBERS(Handle)

/// The same for a handle that stands for a Type and not for a class: it has no `getClass`, and holds what passes its
/// rule. The further arguments initialise that `cast_rule`, and must give `test` and `make_type`.
#define ZELK_SUBSET_HANDLE(Handle, ...) ZELK_SUBSET_HANDLE_OF(Handle, {}, __VA_ARGS__)

/// The same for a handle whose Type is made of the Types of some handles: `Arguments` is their `descriptors_of`, in
/// parentheses.
#define ZELK_SUBSET_HANDLE_OF(Handle, Arguments, ...)                                                                  \
private:                                                                                                               \
    static inline constinit ::zelk::internal::handle_state _handleState{};                                             \
                                                                                                                       \
public:                                                                                                                \
    static constexpr ::zelk::internal::type_descriptor descriptor{.form =                                              \
                                                                      ::zelk::internal::type_descriptor::Form::SUBSET, \
                                                                  .name = #Handle,                                     \
                                                                  .state = &_handleState,                              \
                                                                  .rule = {__VA_ARGS__},                               \
                                                                  .arguments = Arguments};                             \
    ZELK_HANDLE_MEMBERS(Handle)
