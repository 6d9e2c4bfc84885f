/*
 * Fills the placeholders of a pattern in two steps. The pattern is first cut into segments, each a
 * run of text with perhaps a value number, and then the segments are written in order while values
 * are fetched through a callback. The same templates serve both unit types.
 */
#include "zelk/values/format_placeholders.h"

#include "zelk/modules/display.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/None.h"
#include "zelk/values/string_builder.h"

#include <optional>
#include <stdexcept>

namespace zelk::internal {
namespace {

/// A run of the pattern that is written as it is, and the number of the value that follows it.
template <class Unit>
struct segment {
    // A view into the pattern, whose text must outlive the segment.
    spans::view<Unit> text;
    std::optional<size_t> index;
};

template <class Unit>
using segments = small_vector<segment<Unit>, 8>;

template <class Unit>
size_t read_index(spans::view<Unit> digits)
{
    int64_t index = 0;
    for (Unit const digit : digits) {
        index = index * 10 + (digit - '0');
        // Checking after each digit keeps `index` far below the limit of 64 bits, however many
        // digits follow.
        if (index > INT32_MAX)
            throw std::out_of_range("stoi argument out of range");
    }
    return index;
}

template <class Unit>
segments<Unit> parse(spans::view<Unit> rest)
{
    segments<Unit> parsed;
    // Only empty placeholders advance this: "{}{5}{}" asks for the values 0, 5 and 1.
    size_t nextAutomatic = 0;
    for (size_t brace = rest.find('{'); brace != rest.npos; brace = rest.find('{')) {
        size_t end = brace + 1;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9')
            ++end;
        if (end == rest.size()) {
            // A placeholder that the pattern leaves open is dropped.
            rest = rest.substr(0, brace);
            // The text before it, such as the "a" of "a{1", is still pushed after the loop.
            break;
        }

        auto const digits = rest.substr(brace + 1, end - brace - 1);
        bool const isPlaceholder = rest[end] == '}';
        bool const isDoubledBrace = digits.empty() && rest[end] == '{';
        if (isPlaceholder)
            parsed.push_back({rest.substr(0, brace), digits.empty() ? nextAutomatic++ : read_index(digits)});
        else
            parsed.push_back({rest.substr(0, end), std::nullopt});
        // "a{{b" pushes "a{" and skips the second brace, which gives "a{b". In "{1{0}" the run
        // "{1" is text, but the second brace stays, so that "{0}" is still read as a placeholder.
        rest.remove_prefix(isPlaceholder || isDoubledBrace ? end + 1 : end);
    }
    parsed.push_back({rest, std::nullopt});
    return parsed;
}

void append_value(string_builder& result, Any const& value)
{
    if (is_none(value))
        return;
    if (auto const text = String::cast(value))
        result.append(text.unwrap());
    else
        append_display_text(result, value, true);
}

template <class Unit>
String format(spans::view<Unit> pattern, size_t count, function_ref<Any(size_t)> valueAt)
{
    string_builder result;
    for (auto const& [text, index] : parse(pattern)) {
        result.append(text);
        // A number without a value writes nothing, and the text around it stays.
        if (index && *index < count)
            append_value(result, valueAt(*index));
    }
    return result.build();
}

} // namespace

String format_placeholders(String const& pattern, size_t count, function_ref<Any(size_t)> valueAt)
{
    auto const& text = string_object_of(pattern);
    // Showing a value may change the text of a pattern that is an instance.
    Any const kept = share(&text);
    return text.is_ascii() ? format(text.utf8(), count, valueAt) : format(text.utf16(), count, valueAt);
}

String format_placeholders(String const& pattern, std::span<Any const> values)
{
    return format_placeholders(pattern, values.size(), [&](size_t index) { return values[index]; });
}

} // namespace zelk::internal
