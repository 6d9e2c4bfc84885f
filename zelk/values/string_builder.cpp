/*
 * Collects parts in a list and joins them only in `build`. The appends differ in what they store:
 * a shared string object, a copy of the units or a bare pointer to static text. Lengths are
 * counted in UTF-16 units throughout, since `build` sizes its block by their sum.
 */
#include "zelk/values/string_builder.h"

#include "zelk/objects/object_value_string.h"
#include "zelk/values/unicode.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

void write_text(Any const& value, char16_t* target)
{
    auto const& text = object_as<object_value_string>(value);
    if (text.is_ascii()) {
        std::ranges::copy(text.utf8(), target);
    } else {
        std::u16string_view const units = text.utf16();
        std::copy(units.begin(), units.end(), target);
    }
}

} // namespace

string_builder& string_builder::append(String const& text)
{
    auto const& object = string_object_of(text);
    _parts.add_value(share(&object), object.u16_length());
    return *this;
}

string_builder& string_builder::append_units(std::u16string_view text)
{
    _parts.add_copy(text);
    return *this;
}

string_builder& string_builder::append_utf8(std::string_view text)
{
    // Only ASCII bytes match UTF-16 units one to one. Other text becomes a String first: "é" is
    // two bytes but must count as one unit.
    if (!is_ascii(text))
        return append(result_text(text));
    _parts.add_copy(text);
    return *this;
}

string_builder& string_builder::append_static(char16_t const* text, size_t length)
{
    if (text)
        _parts.add_static({text, length});
    return *this;
}

String string_builder::build() const
{
    if (empty())
        return {};
    // A lone String part is returned as it is, without a new block.
    auto const* only = _parts.only_part();
    if (only && object_of(only->value))
        return unchecked_cast<String>(only->value);

    Any whole;
    if (only && only->units) {
        whole = String::fromRawDataUnsafe(only->units, only->length);
    } else {
        // The block has exactly `length()` units, and the parts fill it before the object becomes
        // the result.
        auto blank = object_value_string::create_blank<char16_t>(length());
        _parts.write(blank.units, write_text);
        whole = std::move(blank.object);
    }
    // This comes last because the parts are read until here. A later append then adds to the
    // whole.
    _parts.collapse(whole);
    return unchecked_cast<String>(std::move(whole));
}

} // namespace zelk
