#include "zelk/languages/code_text.h"

#include "zelk/classes/Class.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"
#include "zelk/values/unicode.h"

#include <charconv>
#include <iterator>

#include <string>

namespace zelk::internal {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool holds_values(object_value const* object) noexcept
{
    if (!object)
        return false;
    switch (object->type()) {
    case ObjectType::LIST:
    case ObjectType::TUPLE:
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET:
    case ObjectType::WEAK_REF:
    case ObjectType::COMPUTED: return true;
    default: return false;
    }
}

} // namespace

code_cycle_guard::code_cycle_guard(Any const& value) noexcept
    : _holds(holds_values(object_of(value))), _guard(Activity::CONVERT, _holds ? object_of(value) : nullptr)
{}

void append_unit_escape(std::u16string& literal, char16_t unit)
{
    literal.append({u'\\', u'u'});
    for (int shift = 12; shift >= 0; shift -= 4)
        literal += static_cast<char16_t>(HEX_DIGITS[(unit >> shift) & 0xF]);
}

void append_string_literal(string_builder& text, String const& value, literal_style const& style)
{
    constexpr char16_t FIRST_PRINTED = 0x20, DELETE = 0x7F, ASCII_END = 0x80, REPLACEMENT_CHARACTER = 0xFFFD;
    std::u16string_view const units = value;
    std::u16string literal;
    literal.reserve(units.size() + 2);
    literal += u'"';
    for (size_t index = 0; index != units.size(); ++index) {
        char16_t const unit = units[index];
        char const escape = unit < ASCII_END ? style.escapes[unit] : 0;
        bool const control = unit < FIRST_PRINTED || unit == DELETE;
        if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            if (is_high_surrogate(unit) && index + 1 != units.size() && is_low_surrogate(units[index + 1]))
                literal.append({unit, units[++index]});
            else if (style.loneSurrogates == literal_style::LoneSurrogates::ESCAPE)
                append_unit_escape(literal, unit);
            else
                literal += REPLACEMENT_CHARACTER;
        } else if (escape) {
            literal.append({u'\\', static_cast<char16_t>(escape)});
        } else if (!control || style.controls == literal_style::Controls::KEEP) {
            literal += unit;
        } else if (style.controls == literal_style::Controls::OCTAL) {
            literal.append({u'\\', static_cast<char16_t>(u'0' + (unit >> 6)),
                            static_cast<char16_t>(u'0' + ((unit >> 3) & 7)), static_cast<char16_t>(u'0' + (unit & 7))});
        } else {
            literal.append({u'\\', u'x', static_cast<char16_t>(HEX_DIGITS[unit >> 4]),
                            static_cast<char16_t>(HEX_DIGITS[unit & 0xF])});
        }
    }
    literal += u'"';
    text.append(std::u16string_view(literal));
}

Option<String> own_native_name(Any const& object, meta_property_untyped key)
{
    object_value* const carrier = object_of(object);
    if (!carrier)
        return None();
    return String::cast(carrier->dynamic_property_value(key));
}

Option<String> built_in_name(Type const& type, meta_property_untyped key)
{
    if (auto own = own_native_name(type, key))
        return own;
    if (auto const given = type.toClass(); given && !is<None>(given.unwrap()))
        return own_native_name(given.unwrap(), key);
    return None();
}

bool class_carries(Class_Generic const& type, CastBit bit)
{
    return (object_as<object_value_class>(type).cast_mask() & (uint64_t{1} << static_cast<unsigned>(bit))) != 0;
}

void append_integer(string_builder& text, int64_t number)
{
    char digits[24];
    text.append(std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr - digits));
}

void append_integer_value(string_builder& text, Any const& value)
{
    if (auto const* constant = object_value_enum_value::of(value)) {
        if (String const name = constant->name(); !name.isEmpty()) {
            text.append(name);
            return;
        }
    }
    append_integer(text, integer_value_of(value));
}

HashSet<String> frozen_word_set(std::span<std::string_view const> words)
{
    HashSet<String> const set;
    // Nobody else sees the set yet.
    object_as<object_value_keyed>(set).reserve_unsafe(words.size());
    for (std::string_view const word : words)
        set.insert(result_text(word)).unwrap();
    object_of(set)->freeze();
    return set;
}

} // namespace zelk::internal
