/*
 * Builds integers that carry a class, a name and a label, and hands the two texts back as strings.
 * Both constructors tag the integer base as an enum value, and the lookup from a general value
 * relies on that tag to tell these objects from ordinary integers.
 */
#include "zelk/objects/object_value_enum_value.h"

#include "zelk/values/String.h"

namespace zelk::internal {

object_value_enum_value::object_value_enum_value(object_value_class& type, int64_t value, String const& name,
                                                 String const& label)
    : object_value_integer(enum_value_t(), value), m_class(&type), m_name(name), m_label(label)
{}

object_value_enum_value::object_value_enum_value(int64_t value, String const& name, String const& label)
    : object_value_integer(enum_value_t(), value), m_class(nullptr), m_name(name), m_label(label)
{}

object_value_enum_value const* object_value_enum_value::of(Any const& value) noexcept
{
    // Ordinary integers get through this first test too, so the tag has to be checked before the
    // static cast.
    auto const* integer = object_if<object_value_integer>(value);
    return integer && integer->is_enum_value() ? static_cast<object_value_enum_value const*>(integer) : nullptr;
}

String object_value_enum_value::name() const
{
    return unchecked_cast<String>(m_name);
}

String object_value_enum_value::label() const
{
    return unchecked_cast<String>(m_label);
}

void object_value_enum_value::release_contents() noexcept
{
    m_name = {};
    m_label = {};
}

} // namespace zelk::internal
