#pragma once

#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_OpenEnum.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/enum_values.h"

// The handle of an enum class of numbers:
//
//     class WSHARED_API Colour : public enum_handle<Colour> {
//         ZELK_ENUM(Colour, RED = 1, GREEN, BLUE)
//     };
//
//     class WSHARED_API Access : public enum_handle<Access, I_Flags> {
//         ZELK_FLAGS(Access, NONE = 0, READ = 1, WRITE = 2)
//     };
//
// Its source file defines `getClass` with `describe_enum`. Making a value describes the class, and so `Integer`.

namespace zelk {

/// What the handles of all enum classes of numbers offer. `Interface` is `I_Enum`, `I_OpenEnum` or `I_Flags`.
template <class Self, class Interface = I_Enum>
class enum_handle : public Interface {
public:
    using interface_type = Interface;

    // One item for each constant, in the order of declaration. They need "zelk/values/String.h".

    static auto names() { return list<I_Sequence<String>>(I_Enum::$$names); }
    static auto labels() { return list<I_Sequence<String>>(I_Enum::$$labels); }
    static I_Sequence<Self> values() { return list<I_Sequence<Self>>(I_Enum::$$values); }

    /// The constant of that name, in any letter case. Flags also take several names joined by "|".
    template <class Name = String>
    static Option<Self> tryFromName(std::type_identity_t<Name> const& name)
    {
        return find(I_Enum::$tryFromName, name);
    }

    /// The first constant with that number. An open enum has a value for every number.
    static Option<Self> tryFromValue(int64_t value) { return find(I_Enum::$tryFromValue, value); }

    /// The first constant with that number, or a new value without a name.
    static Self fromValue(int64_t value)
        requires(!std::same_as<Interface, I_Enum>)
    {
        return internal::unchecked_cast<Self>(internal::enum_lookup(ownClass(), Interface::$fromValue, value));
    }

protected:
    static constexpr internal::EnumValues ENUM_VALUES =
        std::same_as<Interface, I_Enum> ? internal::EnumValues::LISTED_NUMBERS : internal::EnumValues::ALL_NUMBERS;

    enum_handle() noexcept {}

    static Any instanceFor(int64_t value) { return internal::make_enum_instance(ownClass(), value); }

private:
    static internal::object_value_class& ownClass() { return internal::class_of_handle(Self::descriptor); }

    template <class Sequence, class Key>
    static Sequence list(Key const& key)
    {
        return internal::unchecked_cast<Sequence>(internal::enum_list(ownClass(), key));
    }

    static Option<Self> find(meta_method<Option<I_Enum>> const& lookup, Any const& key)
    {
        return internal::unchecked_cast<Option<Self>>(internal::try_enum_lookup<Interface>(ownClass(), lookup, key));
    }
};

} // namespace zelk

/// What `ZELK_ENUM` and `ZELK_FLAGS` share.
#define ZELK_ENUM_MEMBERS(Handle, ...)                                                                                 \
    ZELK_HANDLE(Handle, .enum_values = Handle::ENUM_VALUES)                                                            \
    enum Value : int64_t { __VA_ARGS__ };                                                                              \
    Handle(Value value) : ::zelk::Any(Handle::instanceFor(value)) {}                                                   \
    Value value() const                                                                                                \
    {                                                                                                                  \
        return static_cast<Value>(::zelk::Integer::value());                                                           \
    }                                                                                                                  \
    friend bool operator==(Handle const& a, Value b)                                                                   \
    {                                                                                                                  \
        return a.value() == b;                                                                                         \
    }

/// Gives an `enum_handle` all that `ZELK_HANDLE` gives, the native enumeration `Value` of the listed constants, a
/// constructor from it and `value()`. The list is also the class's value text, so its numbers must be literals.
///
/// `cast` takes any integer that the class has a value for; `getType` matches the class's own values only.
#define ZELK_ENUM(Handle, ...)                                                                                         \
    ZELK_ENUM_MEMBERS(Handle, __VA_ARGS__)                                                                             \
    static constexpr char const* _zelk_enum_name = #Handle;                                                            \
    static constexpr char const* _zelk_enum_values = #__VA_ARGS__;

/// The same for flags, which start as 0 and combine with `|`.
#define ZELK_FLAGS(Handle, ...)                                                                                        \
    ZELK_ENUM_MEMBERS(Handle, __VA_ARGS__)                                                                             \
    static constexpr char const* _zelk_flags_name = #Handle;                                                           \
    static constexpr char const* _zelk_flags_values = #__VA_ARGS__;                                                    \
    Handle() : Handle(Value{}) {}                                                                                      \
    friend constexpr Value operator|(Value a, Value b) noexcept                                                        \
    {                                                                                                                  \
        return static_cast<Value>(int64_t{a} | int64_t{b});                                                            \
    }
