#include "zelk/values/string_builder.h"

#include "zelk/internal/object_value_string.h"

namespace zelk {

string_builder& string_builder::append(String const& text)
{
    auto const& object = internal::string_object_of(text);
    if (!object.is_ascii())
        return append(object.utf16());
    _units.append(object.utf8().begin(), object.utf8().end());
    return *this;
}

string_builder& string_builder::append(std::u16string_view text)
{
    _units.append(text);
    return *this;
}

string_builder& string_builder::append(char const* text)
{
    return append(String(text));
}

String string_builder::build() const
{
    return _units;
}

} // namespace zelk
