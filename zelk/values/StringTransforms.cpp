/*
 * Derives new texts by slicing, trimming, padding, repeating, reversing, replacing and changing
 * case. The members wrap their text in a plain_text and work on its bytes or units, often in the
 * encoding it is stored in so that no second copy is needed. Trimming, padding, replacing and
 * reversing give the same text back where they find nothing to change. The overloads of replaced
 * pass one-unit arguments on to each other until the cheapest form is reached.
 */
#include "zelk/values/String.h"
#include "zelk/values/letter_case.h"
#include "zelk/values/plain_text.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/unicode.h"

// The members of String that derive one text from another.

namespace zelk {

using namespace internal;
using spans::Side;

namespace {

/// Unicode's property White_Space.
bool is_white_space(char32_t codePoint) noexcept
{
    constexpr std::u32string_view OTHERS = U"\u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    if (codePoint < plain_text::FIRST_NON_ASCII)
        return codePoint == ' ' || (codePoint >= '\t' && codePoint <= '\r');
    // The range ends before U+200B, the zero width space, which lacks the property.
    return (codePoint >= U'\u2000' && codePoint <= U'\u200A') || OTHERS.find(codePoint) != OTHERS.npos;
}

/// How many units the white-space character on that side of `text` has; 0 when there is none.
size_t space_size(std::u16string_view text, Side side) noexcept
{
    // Each white-space character fits in one unit, so the outermost unit decides and half of a
    // surrogate pair is never taken for a space.
    return !text.empty() && is_white_space(side == Side::LEFT ? text.front() : text.back()) ? 1 : 0;
}

size_t space_size(std::string_view text, Side side) noexcept
{
    // The highest white-space character, U+3000, takes three bytes in UTF-8.
    constexpr size_t LONGEST_SPACE = 3;
    // The candidate grows from the edge until it decodes. At the right end of a text, the last one
    // or two bytes of U+3000 (E3 80 80) are no character by themselves; all three are, and the
    // result is 3.
    for (size_t size = 1; size <= std::min(LONGEST_SPACE, text.size()); ++size) {
        auto sequence = text.substr(side == Side::LEFT ? 0 : text.size() - size, size);
        // The first code point decoded settles the answer. It must fill the candidate, or the size
        // would not be its own.
        if (auto const codePoint = take_code_point(sequence))
            return sequence.empty() && is_white_space(*codePoint) ? size : 0;
    }
    return 0;
}

template <class Unit>
String trim(plain_text const& text, spans::view<Unit> units, std::initializer_list<Side> sides)
{
    auto rest = units;
    for (Side const side : sides) {
        // The loop stops when the size is 0. A text of white space only is already empty after the
        // first side, which leaves the second nothing to do.
        while (size_t const size = space_size(rest, side))
            rest = rest.substr(side == Side::LEFT ? size : 0, rest.size() - size);
    }
    // A text that lost nothing is returned itself. An empty rest, also that of an empty text, goes
    // through slice.
    return !rest.empty() && rest.size() == units.size() ? text.string() : unchecked_cast<String>(text->slice(rest));
}

String trim(String const& string, std::initializer_list<Side> sides)
{
    plain_text const text(string);
    return text->is_utf8() ? trim(text, text->utf8(), sides) : trim(text, text->utf16(), sides);
}

String pad(String const& string, int64_t width, char16_t fill, Side side)
{
    plain_text const text(string);
    return text.with_units([&](auto units) {
        // The width counts units, not characters. The signed size lets a negative width compare
        // correctly and leave the text as it is.
        if (width <= std::ssize(units))
            return text.string();
        return unchecked_cast<String>(spans::padded<object_value_string>(units, width, fill, side));
    });
}

/// `from` is a String or a unit.
template <class From>
String replace(String const& string, From const& from, std::u16string_view to)
{
    plain_text const text(string);
    return text.with_units(from, [&](auto units, auto needle) {
        // Counting first tells whether there is anything to do, and the count is then handed to
        // the function that builds the result.
        size_t const occurrences = spans::count(units, needle);
        if (occurrences == 0)
            return text.string();
        // Nothing remains when the occurrences fill the whole text: removing "a" from "aaa" gives
        // 3 * 1 == 3.
        if (to.empty() && occurrences * needle.size() == units.size())
            return String();
        return unchecked_cast<String>(spans::replaced<object_value_string>(units, needle, to, occurrences));
    });
}

template <class Unit>
String reverse(plain_text const& text, spans::view<Unit> units)
{
    if (units.size() < 2)
        return text.string();
    // Characters move as wholes: the bytes of a UTF-8 sequence and the halves of a surrogate pair
    // keep their order.
    auto const firstSize = [](spans::view<Unit> rest) { return first_character_size(rest); };
    return unchecked_cast<String>(spans::reversed<object_value_string>(units, firstSize));
}

} // namespace

String String::sliced(int64_t start, int64_t stop) const
{
    // A part is a slice over the UTF-16 units, which a text stored as UTF-8 makes once.
    plain_text const text(*this);
    std::u16string_view const units = text->utf16();
    // Positions count UTF-16 units, so a cut may fall between the halves of a surrogate pair.
    index_range const range = slice_range(start, stop, std::ssize(units));
    return unchecked_cast<String>(text->slice(units.substr(range.start, range.count)));
}

String String::trimmed() const
{
    return trim(*this, {Side::LEFT, Side::RIGHT});
}

String String::ltrimmed() const
{
    return trim(*this, {Side::LEFT});
}

String String::rtrimmed() const
{
    return trim(*this, {Side::RIGHT});
}

String String::paddedLeft(int64_t width, char16_t fill) const
{
    return pad(*this, width, fill, Side::LEFT);
}

String String::paddedRight(int64_t width, char16_t fill) const
{
    return pad(*this, width, fill, Side::RIGHT);
}

String String::repeated(int64_t count) const
{
    return plain_text(*this).with_units([&](auto units) {
        // A count of zero or less gives the same result as an empty text.
        if (units.empty() || count < 1)
            return String();
        return unchecked_cast<String>(spans::repeated<object_value_string, char16_t>(units, count));
    });
}

String String::reversed() const
{
    plain_text const text(*this);
    return text->is_utf8() ? reverse(text, text->utf8()) : reverse(text, text->utf16());
}

String String::replaced(String const& from, String const& to) const
{
    // A needle of one unit goes to the overload for units, which passes a replacement of one unit
    // on again. Replacing "a" by "b" thus ends in the overload for two units.
    if (from.length() == 1)
        return replaced(from.first(), to);
    // The temporary plain_text owns what the view shows and lasts until replace has returned.
    return replace(*this, from, plain_text(to)->utf16());
}

String String::replaced(String const& from, char16_t to) const
{
    if (from.length() == 1)
        return replaced(from.first(), to);
    return replace(*this, from, std::u16string_view(&to, 1));
}

String String::replaced(char16_t from, String const& to) const
{
    if (to.length() == 1)
        return replaced(from, to.first());
    return replace(*this, from, plain_text(to)->utf16());
}

String String::replaced(char16_t from, char16_t to) const
{
    plain_text const text(*this);
    // The byte-wise way needs a text in UTF-8 and two ASCII units; the larger of the two answers
    // for both. Other cases take the general way.
    if (!text->is_utf8() || std::max(from, to) >= plain_text::FIRST_NON_ASCII)
        return replace(text.string(), from, std::u16string_view(&to, 1));

    // In UTF-8 an ASCII byte is never a part of another character.
    std::string_view const bytes = text->utf8();
    if (bytes.find(static_cast<char>(from)) == bytes.npos)
        return text.string();
    // One ASCII byte takes the place of another, so the result has exactly as many bytes as the
    // text.
    auto result = object_value_string::create_blank<char>(bytes.size());
    std::ranges::replace_copy(bytes, result.units, static_cast<char>(from), static_cast<char>(to));
    return unchecked_cast<String>(std::move(result.object));
}

String String::toLower() const
{
    return result_text(map_case(plain_text(*this)->utf8(), to_lower_case, to_lower_case));
}

String String::toUpper() const
{
    return result_text(map_case(plain_text(*this)->utf8(), to_upper_case, to_upper_case));
}

String String::capitalized() const
{
    plain_text const text(*this);
    String const whole = text.string();
    size_t const length = text->u16_length();
    // A single unit has no rest to put in lower case, and an empty text is returned itself.
    if (length < 2)
        return length == 0 ? whole : whole.toUpper();
    // The first character is mapped whole, so that a surrogate pair is not cut.
    size_t const first = first_character_size(text->utf16());
    // For "hELLO" the first part is "h" and the result "Hello"; a leading surrogate pair makes
    // `first` 2.
    return string_builder(whole.sliced(0, static_cast<int64_t>(first)).toUpper(),
                          whole.sliced(static_cast<int64_t>(first)).toLower())
        .build();
}

} // namespace zelk
