#pragma once

#include "zelk/classes/Class.h"
#include "zelk/classes/I_OpenStringEnum.h"
#include "zelk/objects/enum_values.h"

// The handle of an enum class of texts:
//
//     class WSHARED_API Unit : public string_enum_handle<Unit, I_OpenStringEnum> {
//         ZELK_STRING_ENUM(Unit)
//
//         static constexpr item METRE{"m"};
//         static constexpr item SECOND{"s"};
//     };
//
// Its source file defines `getClass` with `describe_string_enum`.

namespace zelk {
namespace internal {

/// Names a constant of the string enum `Enum` without describing the class.
template <class Enum>
struct string_enum_item {
    char const* text;

    operator Enum() const { return Enum(text); }
};

} // namespace internal

/// What the handles of all string enum classes offer. `Interface` is `I_StringEnum` or `I_OpenStringEnum`.
template <class Self, class Interface = I_StringEnum>
class string_enum_handle : public Interface {
public:
    using interface_type = Interface;
    using item = internal::string_enum_item<Self>;

    // One item for each constant, in the order of declaration.

    static I_Sequence<String> labels() { return I_StringEnum::labels(Self::getClass()); }
    static I_Sequence<Self> values()
    {
        return internal::unchecked_cast<I_Sequence<Self>>(I_StringEnum::values(Self::getClass()));
    }

    /// The constant with that text, in any letter case.
    static Option<Self> tryFromString(String const& text)
    {
        return Self::cast(I_StringEnum::tryFromString(text, Self::getClass()));
    }

    /// The constant with that text, or a new value.
    static Self fromString(String const& text)
        requires std::same_as<Interface, I_OpenStringEnum>
    {
        return internal::unchecked_cast<Self>(I_OpenStringEnum::fromString(text, Self::getClass()));
    }

protected:
    string_enum_handle() noexcept {}

    static Any itemFor(String const& text) { return internal::make_string_enum_item(Self::getClass(), text); }
};

} // namespace zelk

/// Gives a `string_enum_handle` all that `ZELK_HANDLE` gives, and a constructor that answers the constant with a text
/// or else a new value.
#define ZELK_STRING_ENUM(Handle)                                                                                       \
    ZELK_HANDLE(Handle, .enum_values = ::zelk::internal::EnumValues::TEXTS)                                            \
    explicit Handle(::zelk::String const& text) : ::zelk::Any(Handle::itemFor(text)) {}
