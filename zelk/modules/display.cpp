#include "zelk/modules/display.h"

#include "zelk/callables/signature_text.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/internal/object_value_callable.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_keyed.h"
#include "zelk/internal/object_value_sequence.h"
#include "zelk/internal/object_walk.h"
#include "zelk/internal/recursion_guard.h"
#include "zelk/modules/class_of.h"
#include "zelk/values/string_builder.h"

#include <charconv>

namespace zelk {

using namespace internal;

namespace {

template <class Number>
void append_number(string_builder& text, Number number)
{
    char digits[32];
    text.append(String(digits, std::to_chars(digits, std::end(digits), number).ptr - digits));
}

void append_elements(string_builder& text, Any const& container, bool quoted)
{
    char const* separator = "";
    if (sequence_object_of(container)) {
        for (Any const& item : items_of(container))
            append_display_text(text.append(std::exchange(separator, ",")), item, quoted);
        return;
    }
    for (auto const& [key, value] : object_as<object_value_keyed>(container).copy_pairs_unsafe()) {
        append_display_text(text.append(std::exchange(separator, ",")), key, quoted);
        if (is_kind(container, ObjectType::HASH_MAP))
            append_display_text(text.append(":"), value, quoted);
    }
}

void append_container(string_builder& text, Any const& container, bool quoted, char const* open, char const* close)
{
    bool const named = quoted && !is_kind(container, ObjectType::TUPLE);
    if (named)
        text.append("<").append(class_of(container).name()).append(" ");
    append_elements(text.append(open), container, quoted);
    text.append(close).append(named ? ">" : "");
}

void append_instance(string_builder& text, Any const& instance)
{
    text.append("<").append(class_of(instance).name());
    if (auto const* own = magic_of(instance, Magic::DISPLAY))
        text.append(" ").append(String::cast(call_with(*own, instance)).unwrap_or({}));
    else if (auto const named = I_HasName::cast(instance))
        text.append(" ").append(named.unwrap().name());
    else if (auto const error = Error::cast(instance))
        text.append(" ").append(error.unwrap().message());
    text.append(">");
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
    Any const value = unwrap(given);
    recursion_guard const guard(Activity::DISPLAY, object_of(value));
    if (guard.reentered()) {
        text.append("...");
        return;
    }
    char const* const quote = quoted ? "'" : "";
    switch (object_of(value) ? object_of(value)->type() : ObjectType::NONE) {
    case ObjectType::NONE: text.append("none"); break;
    case ObjectType::UNDEFINED: text.append("undefined"); break;
    case ObjectType::BOOLEAN: text.append(is_true(value) ? "true" : "false"); break;
    case ObjectType::INTEGER: append_number(text, integer_value_of(value)); break;
    case ObjectType::FLOAT: append_number(text, borrow<Float>(value)->value()); break;
    case ObjectType::STRING: text.append(quote).append(*borrow<String>(value)).append(quote); break;
    case ObjectType::LIST: append_container(text, value, quoted, "[", "]"); break;
    case ObjectType::TUPLE: append_container(text, value, quoted, "(", ")"); break;
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET: append_container(text, value, quoted, "{", "}"); break;
    case ObjectType::CALLABLE: {
        auto const& callable = object_as<object_value_callable>(value);
        text.append("<function ")
            .append(callable.name())
            .append(signature_text(callable, SignatureText::PLAIN))
            .append(">");
        break;
    }
    case ObjectType::CLASS: {
        auto const& type = object_as<object_value_class>(value);
        text.append(type.is_generic() ? "<generic " : "<class ").append(type.name()).append(">");
        break;
    }
    default: append_instance(text, value);
    }
}

} // namespace zelk
