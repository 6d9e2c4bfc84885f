#include "zelk/callables/signature_reader.h"

#include "platform/NumberReading.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/core/Error.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <string>

namespace zelk::internal {
namespace {

constexpr int64_t SMALLEST_LITERAL = INT32_MIN;
constexpr int64_t LARGEST_LITERAL = INT32_MAX;

/// What reading a text gathers. Each fault replaces the last one.
struct parse_state {
    bool default_seen = false;
    any_vector defaults;
    String error;
    any_vector parameters;
    Any result;
};

String trimmed(std::u16string_view text)
{
    return result_text(text).trimmed();
}

bool ends_with(std::u16string_view text, std::u16string_view suffix) noexcept
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// Entry `index` of the context, if that is a Type.
Any context_type(any_vector const* context, size_t index)
{
    if (!context || index >= context->size())
        return {};
    auto const type = Type::cast((*context)[index]);
    return type ? Any(type.unwrap()) : Any();
}

void parse_result_type(String const& text, parse_state& state)
{
    if (text.length() == 0) {
        state.error = "Expected type name";
        return;
    }
    auto const parsed = Type::parse(text);
    if (auto const error = Error::cast(parsed))
        state.error = error.unwrap().message();
    else
        state.result = parsed.unwrap();
}

void parse_parameter(std::u16string_view piece, Any const& hint, parse_state& state)
{
    size_t const equals = find_top_level(piece, u'=');
    bool const defaulted = equals != TEXT_NOT_FOUND;
    if (defaulted) {
        state.defaults.push_back(parse_default_value(trimmed(piece.substr(equals + 1))));
        piece = piece.substr(0, equals);
    }
    size_t const colon = find_top_level(piece, u':');

    std::u16string_view constexpr ELLIPSIS = u"...";
    Type const fallback = object_of(hint) ? unchecked_cast<Type>(hint) : Any::getType();
    String name;
    Any type;
    bool variadic = false;
    bool optional = false;
    if (colon == TEXT_NOT_FOUND) {
        name = trimmed(piece);
        std::u16string_view const written = name;
        if (written == u"self") {
            type = Type(TypeVariable("Self"));
        } else if (ends_with(written, ELLIPSIS)) {
            name = result_text(written.substr(0, written.size() - ELLIPSIS.size()));
            variadic = true;
            // A closure's own hint for its pack is already the pack's Type.
            type = is_pack_type(fallback) ? Any(fallback) : Any(pack_type(fallback));
        } else {
            type = fallback;
        }
    } else {
        name = trimmed(piece.substr(0, colon));
        auto const parsed = Type::parse(trimmed(piece.substr(colon + 1)));
        std::u16string_view const written = name;
        if (ends_with(written, ELLIPSIS)) {
            name = result_text(written.substr(0, written.size() - ELLIPSIS.size()));
            variadic = true;
        } else if (ends_with(written, u"?")) {
            name = result_text(written.substr(0, written.size() - 1));
            optional = true;
        }
        if (auto const error = Error::cast(parsed)) {
            state.error = error.unwrap().message();
            return;
        }
        type = variadic ? pack_type(parsed.unwrap()) : Any(parsed.unwrap());
    }

    if (defaulted || optional) {
        state.default_seen = true;
    } else if (variadic) {
        state.default_seen = true;
    } else if (state.default_seen) {
        state.error = "Default argument is missing.";
        return;
    }
    Parameter parameter(std::move(name), unchecked_cast<Type>(std::move(type)));
    parameter.setOptional(optional);
    state.parameters.push_back(std::move(parameter));
}

void parse_parameter_list(std::u16string_view list, any_vector const* context, parse_state& state)
{
    if (list.empty())
        return;
    size_t start = 0;
    for (size_t piece = 0;; ++piece) {
        size_t const comma = find_top_level(list, u',', start);
        std::u16string_view const text = list.substr(start, comma == TEXT_NOT_FOUND ? TEXT_NOT_FOUND : comma - start);
        String const parameter = trimmed(text);
        parse_parameter(parameter, context_type(context, piece + 1), state);
        if (comma == TEXT_NOT_FOUND)
            break;
        start = comma + 1;
    }
}

/// The ')' that closes the '(' at `open`, or `TEXT_NOT_FOUND`. Only quotes and parentheses count here.
size_t matching_parenthesis(std::u16string_view text, size_t open) noexcept
{
    int64_t depth = 1;
    bool quoted = false;
    for (size_t index = open + 1; index < text.size(); ++index) {
        char16_t const unit = text[index];
        if (unit == u'\'')
            quoted = !quoted;
        else if (!quoted && unit == u'(')
            ++depth;
        else if (!quoted && unit == u')' && --depth == 0)
            return index;
    }
    return TEXT_NOT_FOUND;
}

void parse_signature_text(std::u16string_view text, any_vector const* context, parse_state& state)
{
    size_t const open = find_top_level(text, u'(');
    if (open == TEXT_NOT_FOUND) {
        state.result = context_type(context, 0);
        String const list = trimmed(text);
        parse_parameter_list(list, context, state);
        return;
    }
    size_t const close = matching_parenthesis(text, open);
    if (close == TEXT_NOT_FOUND) {
        state.error = "')' not found";
        return;
    }
    String const list = trimmed(text.substr(open + 1, close - open - 1));
    parse_parameter_list(list, context, state);
    if (size_t const arrow = text.find(u"->", close + 1); arrow != TEXT_NOT_FOUND)
        parse_result_type(trimmed(text.substr(arrow + 2)), state);
    else
        state.result = context_type(context, 0);
}

} // namespace

size_t find_top_level(std::u16string_view text, char16_t wanted, size_t from) noexcept
{
    bool quoted = false;
    int64_t depth = 0;
    for (size_t index = from; index < text.size(); ++index) {
        char16_t const unit = text[index];
        if (unit == u'\'') {
            quoted = !quoted;
            if (wanted != u'\'')
                continue;
        }
        if (quoted)
            continue;
        if (unit == wanted && depth == 0)
            return index;
        depth += (unit == u'<') - (unit == u'>');
    }
    return TEXT_NOT_FOUND;
}

Any parse_default_value(String const& text)
{
    std::u16string_view const units = text;
    if (units.empty() || units == u"none")
        return {};
    if (units == u"false" || units == u"true")
        return Boolean(units == u"true");
    if (units.size() >= 2 && units.front() == u'\'' && units.back() == u'\'') {
        std::u16string unquoted;
        std::u16string_view const inner = units.substr(1, units.size() - 2);
        for (size_t index = 0; index < inner.size(); ++index) {
            unquoted.push_back(inner[index]);
            if (inner[index] == u'\'' && index + 1 < inner.size() && inner[index + 1] == u'\'')
                ++index;
        }
        return result_text(unquoted);
    }
    std::string const utf8 = text.toStdString();
    if (utf8.find('.') != std::string::npos) {
        if (auto const read = platform::readDouble(utf8.c_str()); read.length > 0)
            return Float(read.value);
    }
    if (auto const read = platform::readSigned(utf8.c_str(), 10); read.length > 0)
        return Integer(std::clamp(read.value, SMALLEST_LITERAL, LARGEST_LITERAL));
    return text;
}

Any parse_signature(String const& text, any_vector const* context) noexcept
{
    try {
        parse_state state;
        parse_signature_text(text, context, state);
        if (state.error.length() > 0)
            return Error(String("{}: {}").arg(text, state.error));
        Type const result = object_of(state.result) ? unchecked_cast<Type>(state.result) : None::getType();
        return make_signature(result, std::move(state.parameters), std::move(state.defaults));
    } catch (...) {
        return Error::fromCurrentException();
    }
}

} // namespace zelk::internal
