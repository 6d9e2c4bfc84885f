/*
 * Searches, counts, matches and orders texts without changing them. Most members wrap the text in
 * a plain_text, which hands its units, and those of the needle if there is one, to a small
 * callable that does the work. The tests for a prefix or suffix instead choose between UTF-8 bytes
 * and UTF-16 units by how both texts are stored, to avoid converting where they can. Natural
 * comparison reads both texts as UTF-8, item by item.
 */
#include "zelk/values/String.h"
#include "zelk/values/letter_case.h"
#include "zelk/values/plain_text.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <optional>

// The members of String that search and match.

namespace zelk {

using namespace internal;
using spans::Side;

namespace {

constexpr auto count_in = [](auto units, auto needle) { return spans::count(units, needle); };

// The start is resolved inside the callable, because the length that normalized_index needs is
// known only once the units are at hand.
auto first_from(int64_t from)
{
    return [from](auto units, auto needle) {
        return spans::find(units, needle, normalized_index(from, std::ssize(units)));
    };
}

auto last_from(int64_t from)
{
    return [from](auto units, auto needle) { return spans::find_last(units, needle, from); };
}

/// Either text may be ASCII bytes in place of units.
template <class Text, class Affix>
bool has_affix(Text text, Affix affix, Side side) noexcept
{
    // This must come first: with a longer affix the subtraction below would wrap around.
    if (affix.size() > text.size())
        return false;
    // For "hello" and the suffix "lo" the comparison starts at 5 - 2 = 3.
    return std::ranges::equal(text.substr(side == Side::LEFT ? 0 : text.size() - affix.size(), affix.size()), affix);
}

/// Decides by the stored encodings alone, never by which copies have been made.
bool has_affix(object_value_string const& text, object_value_string const& affix, Side side)
{
    if (text.is_utf8() && affix.is_utf8())
        return has_affix(text.utf8(), affix.utf8(), side);
    // From here on at least one of the two is stored as UTF-16. An ASCII byte equals its unit, so
    // an ASCII side needs no conversion.
    if (text.is_ascii())
        return has_affix(text.utf8(), affix.utf16(), side);
    if (affix.is_ascii())
        return has_affix(text.utf16(), affix.utf8(), side);
    // The text is UTF-16 here. A malformed affix is compared by its bytes, so the text is
    // converted and the affix is not.
    if (affix.is_utf8() && affix.is_malformed())
        return has_affix(text.utf8(), affix.utf8(), side);
    // Now the text is the malformed UTF-8 and the affix is UTF-16. An affix that is malformed too
    // never matches; a well-formed one is compared as bytes.
    if (text.is_utf8() && text.is_malformed())
        return !affix.is_malformed() && has_affix(text.utf8(), affix.utf8(), side);
    // What is left is compared unit by unit, and a side in UTF-8 is well-formed by now.
    return has_affix(text.utf16(), affix.utf16(), side);
}

bool has_text_affix(String const& text, String const& affix, Side side)
{
    return has_affix(*plain_text(text), *plain_text(affix), side);
}

bool has_utf8_affix(String const& string, char const* affix, Side side)
{
    plain_text const text(string);
    // A null pointer counts as the empty affix, which each text has.
    std::string_view const bytes = affix ? affix : "";
    if (text->is_utf8())
        return has_affix(text->utf8(), bytes, side);
    if (is_ascii(bytes))
        return has_affix(text->utf16(), bytes, side);
    // Only a UTF-16 text with an affix beyond ASCII gets here, so a String is made for the affix
    // in that case alone.
    return has_text_affix(text.string(), String::fromRawDataUnsafe(affix), side);
}

bool has_utf16_affix(String const& string, std::u16string_view affix, Side side)
{
    plain_text const text(string);
    // Bytes and units do not line up in UTF-8 beyond ASCII, so that case goes through a String.
    // Otherwise each stored element is one unit and can be compared directly.
    if (text->is_utf8() && !text->is_ascii())
        return has_text_affix(text.string(), String::fromRawDataUnsafe(affix.data(), affix.size()), side);
    return text.with_units([&](auto units) { return has_affix(units, affix, side); });
}

// A '*' stands for any run of units, also an empty one, and '?' for exactly one unit. With "a*b"
// and "abcb" the star first takes nothing and 'b' matches at 1; the pattern is then used up with
// text left, so the star grows to "b" and then "bc", and 'b' matches at 3.
template <class Unit>
bool matches_wildcard(spans::view<Unit> text, spans::view<Unit> pattern) noexcept
{
    // Only the latest star ever has to take more: where the pattern goes on after it, and where the text did.
    std::optional<size_t> afterStar;
    size_t starEnd = 0;
    size_t inPattern = 0;
    for (size_t inText = 0; inText < text.size();) {
        bool const patternLeft = inPattern < pattern.size();
        // The star is tested before plain equality, so that a '*' in the text does not use up the
        // star as an ordinary character.
        if (patternLeft && pattern[inPattern] == '*') {
            afterStar = ++inPattern;
            starEnd = inText;
        } else if (patternLeft && (pattern[inPattern] == '?' || pattern[inPattern] == text[inText])) {
            ++inPattern;
            ++inText;
        } else if (afterStar) {
            // Go back behind the star and let it take one unit more. starEnd only grows, so the
            // loop ends; at worst the work is the product of both lengths.
            inPattern = *afterStar;
            inText = ++starEnd;
        } else {
            return false;
        }
    }
    // The text is used up, so the rest of the pattern may hold nothing but stars.
    return pattern.find_first_not_of('*', inPattern) == pattern.npos;
}

/// Reads a text as the items by which it orders naturally: code points in lower case, and then the run of digits that
/// ends it as one item.
class natural_items {
public:
    // The ranks of code points are even, which leaves room for a number just before the character '0'.
    static constexpr int32_t END = -2;
    static constexpr int32_t MALFORMED = -1;
    // This is 95, between 94 for '/' and 96 for '0'.
    static constexpr int32_t NUMBER = 2 * '0' - 1;

    // For "img12" the last other character is at 2, which leaves 5 - 3 = 2 digits. If there is
    // none, npos + 1 wraps to 0 and the whole text counts as digits.
    explicit natural_items(std::string_view text) noexcept
        : _rest(text), _digitCount(text.size() - (text.find_last_not_of("0123456789") + 1))
    {}

    /// The rank of the next item. Only a code point is consumed.
    int32_t next() noexcept
    {
        // The digits at the end are ASCII, so taking whole code points arrives at exactly this
        // size. Digits further to the front are ordinary code points.
        if (_rest.size() == _digitCount)
            return _rest.empty() ? END : NUMBER;
        auto const codePoint = take_code_point(_rest);
        return codePoint ? 2 * static_cast<int32_t>(to_lower_case(*codePoint)) : MALFORMED;
    }

    std::string_view rest() const noexcept { return _rest; }

    /// Orders as the value of the number does, at any length.
    std::pair<size_t, std::string_view> number() const noexcept
    {
        // Leading zeros are dropped and the size is compared first: "10" has two digits and comes
        // after "9", "007" equals "7", and a number of zeros only becomes the empty one.
        auto const digits = _rest.substr(std::min(_rest.find_first_not_of('0'), _rest.size()));
        return {digits.size(), digits};
    }

private:
    std::string_view _rest;
    size_t _digitCount;
};

// Both readers are copies, since next() consumes them. Texts that differ only in case, or in the
// zeros that lead their final number, come out equal.
std::strong_ordering natural_order(natural_items a, natural_items b) noexcept
{
    for (;;) {
        int32_t const rank = a.next();
        if (auto const order = rank <=> b.next(); order != 0)
            return order;
        if (rank == natural_items::NUMBER)
            return a.number() <=> b.number();
        // Equal ranks no longer move the readers forward here, so the loop must end. At END both
        // rests are empty; malformed rests are ordered by their bytes.
        if (rank == natural_items::END || rank == natural_items::MALFORMED)
            return a.rest() <=> b.rest();
    }
}

} // namespace

char16_t String::atOr(int64_t index, char16_t fallback) const
{
    return plain_text(*this).with_units([&](auto units) { return spans::at_or(units, index, fallback); });
}

int64_t String::count(String const& text) const
{
    return plain_text(*this).with_units(text, count_in);
}

int64_t String::count(char16_t unit) const
{
    return plain_text(*this).with_units(unit, count_in);
}

int64_t String::indexOf(String const& text, int64_t from) const
{
    return plain_text(*this).with_units(text, first_from(from));
}

int64_t String::indexOf(char16_t unit, int64_t from) const
{
    return plain_text(*this).with_units(unit, first_from(from));
}

int64_t String::lastIndexOf(String const& text, int64_t from) const
{
    return plain_text(*this).with_units(text, last_from(from));
}

int64_t String::lastIndexOf(char16_t unit, int64_t from) const
{
    return plain_text(*this).with_units(unit, last_from(from));
}

bool String::startsWith(String const& text) const
{
    return has_text_affix(*this, text, Side::LEFT);
}

bool String::startsWith(char const* text) const
{
    return has_utf8_affix(*this, text, Side::LEFT);
}

bool String::startsWith(char16_t const* text) const
{
    return has_utf16_affix(*this, text ? text : u"", Side::LEFT);
}

bool String::startsWith(char16_t unit) const
{
    return has_utf16_affix(*this, {&unit, 1}, Side::LEFT);
}

bool String::endsWith(String const& text) const
{
    return has_text_affix(*this, text, Side::RIGHT);
}

bool String::endsWith(char const* text) const
{
    return has_utf8_affix(*this, text, Side::RIGHT);
}

bool String::endsWith(char16_t const* text) const
{
    return has_utf16_affix(*this, text ? text : u"", Side::RIGHT);
}

bool String::endsWith(char16_t unit) const
{
    return has_utf16_affix(*this, {&unit, 1}, Side::RIGHT);
}

int64_t String::compareNatural(String const& other) const
{
    // The views point into texts held by temporaries, which last until the end of this full
    // expression, so the comparison has to finish within it.
    auto const order =
        natural_order(natural_items(plain_text(*this)->utf8()), natural_items(plain_text(other)->utf8()));
    return (order > 0) - (order < 0);
}

bool String::matchesWildcard(String const& pattern) const
{
    // Both sides arrive as views of the same unit type, which the single template parameter of
    // matches_wildcard demands.
    return plain_text(*this).with_units(pattern, [](auto text, auto units) { return matches_wildcard(text, units); });
}

} // namespace zelk
