#pragma once

#include "zelk/definitions/enum_builder.h"
#include "zelk/definitions/string_enum_builder.h"

// All that the `getClass()` of an enum handle needs.

namespace zelk {
namespace internal {

template <class T, class Start, class Describe>
Class<T> const& describe_enum_once(Start const& start, Describe const& describe)
{
    static constinit once<Class<T>> described;
    return described.get(T::descriptor.name, [&] {
        auto builder = start();
        describe(builder);
        return unchecked_cast<Class<T>>(builder.build(&class_of_handle(T::descriptor)).unwrap());
    });
}

} // namespace internal

/// What `describe_once` is for other classes. `describe` gets a builder that has the name and the constants:
///
///     return describe_enum<Colour>([](auto& colour) { colour.parent_module("demo").doc("A primary colour."); });
template <class T, class Describe>
Class<T> const& describe_enum(Describe const& describe)
{
    auto const start = [] {
        if constexpr (std::derived_from<T, I_Flags>)
            return internal::flags_builder(T::_zelk_flags_name, T::_zelk_flags_values);
        else
            return internal::basic_enum_builder<typename T::interface_type>(T::_zelk_enum_name, T::_zelk_enum_values);
    };
    return internal::describe_enum_once<T>(start, describe);
}

/// The same for a string enum with the constants `items`.
template <class T, class Describe>
Class<T> const& describe_string_enum(std::initializer_list<typename T::item> items, Describe const& describe)
{
    auto const start = [&] {
        std::vector<String> texts;
        for (auto const& item : items)
            texts.emplace_back(item.text);
        return internal::basic_string_enum_builder<typename T::interface_type>(T::descriptor.name, std::move(texts));
    };
    return internal::describe_enum_once<T>(start, describe);
}

} // namespace zelk
