/*
 * Turns values into text for people and writes such text to a stream as lines. Every path goes
 * through `append_display_text`, which unwraps the value, stops at an object already being shown,
 * and picks a helper by the kind of object. The container helper calls it again for the elements,
 * so the choice of quoting and the stop at cycles hold at any depth. The parts are appended to one
 * `string_builder` that the outermost caller owns. `display` asks for the quoted form,
 * `display_values` and `print_line` for the plain one.
 */
#include "zelk/modules/display.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/callables/signature_text.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/unicode.h"

#include <charconv>
#include <cstring>

namespace zelk {

using namespace internal;

namespace {

void append_number(string_builder& text, int64_t number)
{
    text.append(String::fromInteger(number, 10));
}

// The exchange gives the old flag and clears it in one step: the first call adds nothing, later
// calls add a comma. Three items thus read "1,2,3", and an empty container gets no comma.
void append_separator(string_builder& text, bool& first)
{
    if (!std::exchange(first, false))
        text.append_static(u",");
}

// What isn't a sequence is taken to be a keyed container, so callers may pass lists, tuples, hash
// maps and hash sets, but no other kind.
void append_elements(string_builder& text, Any const& container, bool quoted)
{
    bool first = true;
    if (sequence_object_of(container)) {
        for (Any const& item : items_of(container)) {
            append_separator(text, first);
            append_display_text(text, item, quoted);
        }
        return;
    }
    for (auto const& [key, value] : object_as<object_value_keyed>(container).copy_pairs_unsafe()) {
        append_separator(text, first);
        append_display_text(text, key, quoted);
        // A set is walked as pairs too, but shows just their keys: a map reads {1:2} where a set
        // reads {1,2}.
        if (is_kind(container, ObjectType::HASH_MAP))
            append_display_text(text.append_static(u":"), value, quoted);
    }
}

// The brackets are arrays of two, one character and its terminator, so a longer literal doesn't
// compile. Quoted, a list of a class C reads <C [1,'a']>; unquoted, it reads [1,a]. A tuple goes
// without the class name in both forms.
void append_container(string_builder& text, Any const& container, bool quoted, char16_t const (&open)[2],
                      char16_t const (&close)[2])
{
    bool const named = quoted && !is_kind(container, ObjectType::TUPLE);
    if (named)
        text.append_static(u"<").append(class_of(container).name()).append_static(u" ");
    append_elements(text.append_static(open), container, quoted);
    text.append_static(close);
    if (named)
        text.append_static(u">");
}

// Unquoted, the text is the only part that it adds, so that a display of one text is that text itself.
void append_text(string_builder& text, String const& shown, bool quoted)
{
    if (!quoted) {
        text.append(shown);
        return;
    }
    text.append_static(u"'").append(shown).append_static(u"'");
}

void append_bytes(string_builder& text, std::string_view bytes, bool quoted)
{
    constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    constexpr unsigned char FIRST_SHOWN = 0x20, LAST_SHOWN = 0x7F;
    std::string escaped(quoted ? "b'" : "");
    // The byte must be unsigned: where char is signed, 0xFF would be negative, and its shifted
    // value would index before the start of HEX_DIGITS.
    for (unsigned char const byte : bytes) {
        // Bytes outside the shown range become \x and two digits: 10 gives 0 and A, so \x0A. The
        // result is ASCII whatever the bytes are, and so can be read as text.
        if (byte >= FIRST_SHOWN && byte <= LAST_SHOWN)
            escaped += static_cast<char>(byte);
        else
            escaped.append({'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]});
    }
    if (quoted)
        escaped += '\'';
    text.append(result_text(escaped));
}

// The first conversion that the native type offers wins, in the order string, integer, float. A
// type that offers none shows its address in hexadecimal, so something always follows the type's
// name.
void append_boxed(string_builder& text, object_value_boxed_base const& boxed)
{
    text.append_static(u"<").append(String(boxed.native_type_name())).append_static(u" ");
    if (auto const native = boxed.convert_to_string())
        text.append(result_text(*native));
    else if (auto const integer = boxed.convert_to_integer())
        append_number(text, *integer);
    else if (auto const number = boxed.convert_to_float())
        text.append(String::fromFloat(*number));
    else
        text.append(
            String::fromInteger(static_cast<int64_t>(reinterpret_cast<uintptr_t>(boxed.raw_value_pointer())), 16));
    text.append_static(u">");
}

void append_integer(string_builder& text, Any const& value)
{
    // Enum constants arrive as ObjectType::INTEGER too, so they are looked for first; one of them
    // shows its name in place of its number.
    if (auto const* constant = object_value_enum_value::of(value))
        text.append(constant->name());
    else
        append_number(text, integer_value_of(value));
}

void append_instance(string_builder& text, Any const& instance)
{
    // A display never fails: a getter "__class__" that gives no class leaves the instance's own class.
    auto const type = unchecked_cast<Class_Generic>(object_as<object_value_instance>(instance).effective_class_value());
    text.append_static(u"<").append(type.name());
    // At most one part follows the class name, from the first source that applies: the class's
    // hook, a name, an error's message, a conversion to String. A hook that fails or gives no
    // String adds an empty text, which leaves "<C >"; with no source at all it is "<C>".
    if (auto const* own = magic_of(instance, Magic::DISPLAY))
        text.append_static(u" ").append(String::cast(call_with(*own, instance)).unwrap_or({}));
    else if (auto const named = I_HasName::cast(instance))
        text.append_static(u" ").append(named.unwrap().name());
    else if (is_error_result(instance))
        text.append_static(u" ").append(unchecked_cast<Error>(instance).message());
    else if (auto const converted = try_convert_to(instance, String::getClass()))
        text.append_static(u" ").append(unchecked_cast<String>(*converted));
    text.append_static(u">");
}

} // namespace

String display(Any const& value)
{
    string_builder text;
    append_display_text(text, value, true);
    return text.build();
}

void internal::append_display_text(string_builder& text, Any const& given, bool quoted)
{
    // The helpers take references into this object, so the local has to hold it until the switch
    // is done.
    Any const value = unwrap(given);
    // The guard lasts as long as this call, so it catches an object inside itself, not one that
    // appears twice side by side. A list of class C that holds just itself reads <C [...]> when
    // quoted.
    recursion_guard const guard(Activity::DISPLAY, object_of(value));
    if (guard.reentered()) {
        text.append_static(u"...");
        return;
    }
    // A value without an object counts as NONE here, which also avoids asking a null pointer for
    // its type.
    switch (object_of(value) ? object_of(value)->type() : ObjectType::NONE) {
    case ObjectType::NONE: text.append_static(u"none"); break;
    case ObjectType::UNDEFINED: text.append_static(u"undefined"); break;
    case ObjectType::BOOLEAN:
        if (is_true(value))
            text.append_static(u"true");
        else
            text.append_static(u"false");
        break;
    case ObjectType::INTEGER: append_integer(text, value); break;
    case ObjectType::BYTE_ARRAY: append_bytes(text, object_as<object_value_byte_array>(value).bytes(), quoted); break;
    case ObjectType::BOXED: append_boxed(text, object_as<object_value_boxed_base>(value)); break;
    // A placeholder adds no text; it isn't loaded just to be shown.
    case ObjectType::EXTERNAL: break;
    case ObjectType::FLOAT: text.append(String::fromFloat(borrow<Float>(value)->value())); break;
    case ObjectType::STRING: append_text(text, *borrow<String>(value), quoted); break;
    case ObjectType::LIST: append_container(text, value, quoted, u"[", u"]"); break;
    case ObjectType::TUPLE: append_container(text, value, quoted, u"(", u")"); break;
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET: append_container(text, value, quoted, u"{", u"}"); break;
    case ObjectType::CALLABLE: {
        auto const& callable = object_as<object_value_callable>(value);
        text.append_static(u"<function ")
            .append(callable.name())
            .append(signature_text(callable, SignatureText::PLAIN))
            .append_static(u">");
        break;
    }
    case ObjectType::CLASS: {
        auto const& type = object_as<object_value_class>(value);
        if (type.is_generic())
            text.append_static(u"<generic ");
        else
            text.append_static(u"<class ");
        text.append(type.name()).append_static(u">");
        break;
    }
    // `append_instance` treats the value as an `object_value_instance`, so a new kind of object
    // that isn't one needs its own case above.
    default: append_instance(text, value);
    }
}

// The values "a" and 1 give "a1"; an empty span gives an empty text.
String internal::display_values(std::span<Any const> values)
{
    string_builder text;
    for (Any const& value : values)
        append_display_text(text, value, false);
    return text.build();
}

void internal::print_line(std::FILE* stream, std::span<Any const> values)
{
    String const text = display_values(values);
    std::string line = text.toStdString();
    // A surrogate without its partner leaves the text without a UTF-8 form; the line is still shown.
    if (line.empty() && !text.isEmpty())
        line = utf16_to_utf8_replacing(text);
    // Without a NUL inside, strlen equals the size and nothing changes. The cut comes before the
    // line feed is added, or it would take the line feed away with the rest.
    line.resize(std::strlen(line.c_str()));
    line += '\n';
    // Text and line feed go out in one call, so that output from another thread doesn't come
    // between them.
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

} // namespace zelk
