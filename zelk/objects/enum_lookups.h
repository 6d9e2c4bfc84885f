#pragma once

#include "zelk/core/Union.h"

// How native code asks an enum class for its values: through the members of the class, whoever defined them.
// The enum interfaces and the enum handles are one-liners over these.

namespace zelk::internal {

/// `option` is the descriptor of the union of the constant looked for and None, whose Type is what an answer must
/// match.
WSHARED_API Any try_enum_lookup_impl(object_value_class const& type, meta_method_untyped key, Any const& argument,
                                     type_descriptor const& declared, type_descriptor const& option);
WSHARED_API Any enum_lookup_impl(object_value_class const& type, meta_method_untyped key, Any const& argument,
                                 type_descriptor const& found);
WSHARED_API Any enum_list_impl(object_value_class const& type, meta_property_untyped key,
                               type_descriptor const& sequence);

/// What the class's method answers, if that is a `Found`. A method that is missing, that fails, or whose result type
/// is not that of its key gives None.
template <class Found, class Declared>
Option<Found> try_enum_lookup(object_value_class const& type, meta_method<Declared> const& key, Any const& argument)
{
    return unchecked_cast<Option<Found>>(
        try_enum_lookup_impl(type, key, argument, Declared::descriptor, Option<Found>::descriptor));
}

/// What the class's method answers. Throws its Error, or `bad_option_access` when there is no such method.
template <class Found>
Found enum_lookup(object_value_class const& type, meta_method<Found> const& key, Any const& argument)
{
    return unchecked_cast<Found>(enum_lookup_impl(type, key, argument, Found::descriptor));
}

/// The value of the class's property. Throws `bad_option_access` when it is missing or no such sequence.
template <class Sequence>
Sequence enum_list(object_value_class const& type, meta_property<Sequence> const& key)
{
    return unchecked_cast<Sequence>(enum_list_impl(type, key, Sequence::descriptor));
}

} // namespace zelk::internal
