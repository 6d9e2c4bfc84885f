#include "zelk/values/String.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_string.h"
#include "zelk/modules/method_access.h"
#include "zelk/values/format_placeholders.h"
#include "zelk/values/unicode.h"

namespace zelk {

using namespace internal;

namespace {

std::u16string repeat_unit(uint64_t count, char16_t unit)
{
    if (count > std::u16string().max_size())
        throw std::bad_alloc();
    return std::u16string(count, unit);
}

template <class Char>
String trim(std::basic_string_view<Char> text, String const& whole)
{
    auto const isSpace = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto rest = text;
    while (!rest.empty() && isSpace(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isSpace(rest.back()))
        rest.remove_suffix(1);
    return rest.size() == text.size() ? whole : String(rest);
}

} // namespace

Class<String> const& String::getClass()
{
    return describe_once<String>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_Sequence<UInt16>>().initial_value(String());
    });
}

String::String(uint64_t count, char16_t unit) : Any(repeat_unit(count, unit)) {}

bool String::isEmpty() const
{
    return string_object_of(*this).is_empty();
}

int64_t String::length() const
{
    auto const* text = object_if<object_value_string>(*this);
    if (text && !text->has_dynamic_properties()) [[likely]]
        return static_cast<int64_t>(text->u16_length());
    return I_Sequence_Generic::length().unwrap().value();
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
    return utf16_to_utf32(string_object_of(*this).utf16()).value_or(U"");
}

std::wstring String::toStdWString() const
{
    auto const codePoints = toStdU32String();
    return {codePoints.begin(), codePoints.end()};
}

String::operator std::string_view() const&
{
    return string_object_of(*this).utf8();
}

String::operator std::u16string_view() const&
{
    return string_object_of(*this).utf16();
}

String String::trimmed() const
{
    auto const& text = string_object_of(*this);
    return text.is_utf8() ? trim(text.utf8(), *this) : trim(text.utf16(), *this);
}

String String::argImpl(std::initializer_list<Any> values) const
{
    if (is_kind(*this, ObjectType::STRING))
        return format_placeholders(*this, values);
    auto const method = boundMethod($arg);
    if (!method || !method.unwrap().resultType().conformsTo(getType()))
        throw bad_option_access(I_Callable<String>::getType());
    return result_cast<String>(call_with_values(method, values)).unwrap();
}

String literals::operator""_string(char const* text, size_t length)
{
    return adopt<String>(object_value_string::create_view({text, length}, true));
}

String literals::operator""_string(char16_t const* text, size_t length)
{
    return adopt<String>(object_value_string::create_view({text, length}, true));
}

} // namespace zelk

size_t std::hash<zelk::String>::operator()(zelk::String const& text) const
{
    return zelk::internal::string_object_of(text).hash();
}
