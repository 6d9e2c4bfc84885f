/*
 * Implements how a String is read, copied, compared and hashed. Most readers go through
 * string_object_of, so that an instance of a derived class is read by its text. The methods that
 * such a class can replace first look at what the handle holds: a built-in text is answered
 * directly, anything else through the object's own property or method.
 */
#include "zelk/values/String.h"
#include "zelk/classes/Property.h"

#include "zelk/core/Error.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/unicode.h"

#include <stdexcept>

namespace zelk {

using namespace internal;

namespace {

Any repeat_unit(uint64_t count, char16_t unit)
{
    if (count == 0)
        return String();
    // The view points at the parameter `unit`, so the units have to be copied before this function
    // returns. Three of u'-' give "---".
    return spans::repeated<object_value_string, char16_t>(std::u16string_view(&unit, 1), count);
}

/// Whether no method of the object's own, or of a derived class, can replace the built-in one.
bool is_plain_string(String const& text) noexcept
{
    // The kind is tested first, so that the object is dereferenced only when it is a text.
    return is_kind(text, ObjectType::STRING) && !object_of(text)->has_dynamic_methods();
}

} // namespace

String::String(uint64_t count, char16_t unit) : Any(repeat_unit(count, unit)) {}

bool String::isEmpty() const
{
    return string_object_of(*this).is_empty();
}

int64_t String::length() const
{
    auto const* text = object_if<object_value_string>(*this);
    // An instance of a derived class is no text object, so its property is asked; a failure or a
    // value that is no Integer throws from unwrap().
    if (!text)
        return result_cast<Integer>(propertyValue($$__length__)).unwrap().value();
    // Only a dynamic property can stand in for a text's own length: the getter of its class is this function.
    if (text->has_dynamic_properties()) [[unlikely]] {
        if (auto const own = text->dynamic_property($$__length__); own.has_value())
            return result_cast<Integer>(own.unwrap().getValue(*this)).unwrap().value();
    }
    return static_cast<int64_t>(text->u16_length());
}

int64_t String::lengthUtf8() const
{
    return static_cast<int64_t>(string_object_of(*this).u8_length());
}

bool String::isView() const
{
    auto const& text = string_object_of(*this);
    return text.is_utf8() || !text.owns_text();
}

bool String::isNullTerminated() const
{
    return string_object_of(*this).has_u16_implicit_null_terminator();
}

char16_t const* String::data() const
{
    return string_object_of(*this).u16_data();
}

// Pair this with lengthUtf8(), not length(): "é" is one UTF-16 unit but two bytes.
char const* String::dataUtf8() const
{
    return string_object_of(*this).u8_data();
}

char const* String::c_str() const
{
    return string_object_of(*this).u8_data_null_terminated();
}

std::string String::toStdString() const
{
    return std::string(string_object_of(*this).utf8());
}

std::u16string String::toStdU16String() const
{
    return std::u16string(string_object_of(*this).utf16());
}

std::u32string String::toStdU32String() const
{
    // Units that have no UTF-32 form give an empty result, which a caller cannot tell from that of
    // an empty text.
    return utf16_to_utf32(string_object_of(*this).utf16()).value_or(U"");
}

std::wstring String::toStdWString() const
{
    return utf16_to_wide(string_object_of(*this).utf16());
}

String::operator std::string_view() const&
{
    return string_object_of(*this).utf8();
}

String::operator std::u16string_view() const&
{
    return string_object_of(*this).utf16();
}

String String::clone() const
{
    // An immutable text can stand for its own copy. Otherwise the object's "clone" is called, and
    // a result that is no String becomes the empty text, whereas deepClone() hands back the Error.
    if (is_plain_string(*this))
        return *this;
    return cast(call_method(*this, "clone")).unwrap_or({});
}

Result<String> String::deepClone() const
{
    if (!is_plain_string(*this))
        return result_cast<String>(call_method(*this, "deepClone"));
    // A view is copied from its UTF-16 units, so that the result no longer depends on units
    // outside the object; a text that owns them is returned as it is.
    return isView() ? result_text(string_object_of(*this).utf16()) : *this;
}

String String::toString() const
{
    // Only the kind counts here, so a built-in text returns itself even if it has dynamic methods.
    if (is_kind(*this, ObjectType::STRING))
        return *this;
    Any text = string_object_from_method(*this);
    if (!object_of(text))
        throw std::logic_error("[String::translate] The object is invalid.");
    return unchecked_cast<String>(std::move(text));
}

std::partial_ordering String::compareText(String const& other) const
{
    // The left side picks the path: a built-in text compares with the text of `other`, even when
    // that is an instance, while an instance on the left uses the comparison of Any.
    if (auto const* own = object_if<object_value_string>(*this)) [[likely]]
        return own->compare(string_object_of(other)) <=> 0;
    return Any::operator<=>(other);
}

// The length counts zeros inside the literal, so "a\0b"_string has three characters.
String literals::operator""_string(char const* text, size_t length)
{
    return adopt<String>(object_value_string::create_literal({text, length}));
}

String literals::operator""_string(char16_t const* text, size_t length)
{
    return adopt<String>(object_value_string::create_literal({text, length}));
}

} // namespace zelk

// Equality ignores the encoding, so a UTF-8 and a UTF-16 object of the same text must give the
// same hash.
size_t std::hash<zelk::String>::operator()(zelk::String const& text) const
{
    return zelk::internal::string_object_of(text).hash();
}
