#pragma once

#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_OpenEnum.h"
#include "zelk/definitions/enum_description.h"

namespace zelk::internal {

/// One declared constant. Without a value it follows the one before it: by one, or among flags by doubling.
struct enumerator {
    bool has_value;
    String name;
    int64_t value = 0;
};

/// The description of an enum class of numbers.
struct WSHARED_API enum_builder_base : enum_description {
    static constexpr char const* BUILDER_NAME = "enum_builder";

    explicit enum_builder_base(String className, std::vector<enumerator> constants = {});

    /// `text` lists the constants: "LESS = -1, EQUAL, GREATER". One without a number is the one before it plus one,
    /// among flags too, and the first is 0.
    enum_builder_base(String className, char const* text);

    /// The first constant given for an alias stays.
    void add_alias(String const& alias, String const& constant);

    std::vector<enumerator> enumerators;
    hash_table<String, String> aliases; ///< both in lower case
};

/// Makes the class of a description; with `shell`, fills that. It throws nothing.
template <class Interface>
WSHARED_API Result<Class<Interface>> define_enum_class_impl(enum_builder_base const& description,
                                                            object_value_class* shell = nullptr);

/// Describes an enum class that extends `Interface`.
template <class Interface>
class basic_enum_builder : public enum_describer<basic_enum_builder<Interface>, enum_builder_base, Interface> {
    using describer = enum_describer<basic_enum_builder, enum_builder_base, Interface>;
    friend describer;

    static constexpr auto define = define_enum_class_impl<Interface>;

public:
    using describer::describer;

    /// Another name under which "tryFromName" finds the constant.
    basic_enum_builder& alias(String const& alias, String const& constant)
    {
        this->add_alias(alias, constant);
        return *this;
    }
};

/// A closed set of constants.
using enum_builder = basic_enum_builder<I_Enum>;
/// Bits that combine.
using flags_builder = basic_enum_builder<I_Flags>;
/// Constants, and every other number.
using open_enum_builder = basic_enum_builder<I_OpenEnum>;

} // namespace zelk::internal
