#include "zelk/values/format_placeholders.h"

#include "zelk/modules/display.h"
#include "zelk/types/None.h"
#include "zelk/values/string_builder.h"

#include <optional>
#include <vector>

namespace zelk::internal {
namespace {

/// Literal text and the number of the value that follows it.
struct segment {
    std::u16string text;
    std::optional<size_t> index;
};

size_t read_index(std::u16string_view digits)
{
    int64_t index = 0;
    for (char16_t const digit : digits) {
        index = index * 10 + (digit - u'0');
        if (index > INT32_MAX)
            throw std::out_of_range("stoi argument out of range");
    }
    return index;
}

std::vector<segment> parse(std::u16string_view rest)
{
    std::vector<segment> segments(1);
    size_t nextAutomatic = 0;
    for (size_t brace = rest.find(u'{'); brace != rest.npos; brace = rest.find(u'{')) {
        auto& text = segments.back().text;
        text += rest.substr(0, brace);
        rest.remove_prefix(brace + 1);
        if (rest.starts_with(u'{')) {
            text += u'{';
            rest.remove_prefix(1);
            continue;
        }
        size_t const digitCount = rest.find_first_not_of(u"0123456789");
        // A placeholder that the pattern leaves open is dropped.
        if (digitCount == rest.npos)
            return segments;
        if (rest[digitCount] != u'}') {
            text += u'{';
            continue;
        }
        segments.back().index = digitCount == 0 ? nextAutomatic++ : read_index(rest.substr(0, digitCount));
        segments.emplace_back();
        rest.remove_prefix(digitCount + 1);
    }
    segments.back().text += rest;
    return segments;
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

} // namespace

String format_placeholders(String const& pattern, size_t count, function_ref<Any(size_t)> valueAt)
{
    string_builder result;
    for (auto const& [text, index] : parse(pattern)) {
        result.append(std::u16string_view(text));
        if (index && *index < count)
            append_value(result, valueAt(*index));
    }
    return result.build();
}

String format_placeholders(String const& pattern, std::span<Any const> values)
{
    return format_placeholders(pattern, values.size(), [&](size_t index) { return values[index]; });
}

} // namespace zelk::internal
