#pragma once

#include "zelk/collections/List.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/values/Base64Options.h"
#include "zelk/values/String.h"

#include <initializer_list>
#include <string>

// What the printing tests of every language ask of it.

namespace zelk::test {

/// The source text that `Language` writes for `value`.
template <class Language>
std::string code_in(Any const& value)
{
    return Language::toCode(value).unwrap().toStdString();
}

/// The name that `Language` gives the Type of that text.
template <class Language>
std::string type_name_in(char const* text)
{
    return Language::nativeTypeName(Type::parse(text).unwrap()).toStdString();
}

/// An enum value that names no item: two flags combined.
inline Any nameless_flags()
{
    using Options = ByteArray::Base64Options;
    return Options(Options::URL_SAFE | Options::OMIT_PADDING);
}

inline List<Any> list_of(std::initializer_list<Any> items)
{
    List<Any> const list;
    for (Any const& item : items)
        list.append(item).unwrap();
    return list;
}

} // namespace zelk::test
