#pragma once

#include "zelk/classes/I_OpenStringEnum.h"
#include "zelk/definitions/enum_description.h"

namespace zelk::internal {

/// The description of an enum class of texts.
struct string_enum_builder_base : enum_description {
    static constexpr char const* BUILDER_NAME = "string_enum_builder";

    explicit string_enum_builder_base(String className, std::vector<String> texts = {})
        : enum_description(std::move(className)), items(std::move(texts))
    {}

    std::vector<String> items;
};

/// Makes the class of a description; with `shell`, fills that. It throws nothing.
template <class Interface>
WSHARED_API Result<Class<Interface>> create_string_enum(string_enum_builder_base const& description,
                                                        object_value_class* shell = nullptr);

/// Describes a string enum class that extends `Interface`.
template <class Interface>
class basic_string_enum_builder
    : public enum_describer<basic_string_enum_builder<Interface>, string_enum_builder_base, Interface> {
    using describer = enum_describer<basic_string_enum_builder, string_enum_builder_base, Interface>;
    friend describer;

    static constexpr auto define = create_string_enum<Interface>;

public:
    using describer::describer;
};

/// A closed set of texts.
using string_enum_builder = basic_string_enum_builder<I_StringEnum>;
/// Constants, and every other text.
using open_string_enum_builder = basic_string_enum_builder<I_OpenStringEnum>;

} // namespace zelk::internal
