/*
 * Escapes text for XML and undoes it, appending to the caller's string. Both directions are
 * templates shared by the byte and UTF-16 forms, and both copy untouched stretches whole, stopping
 * only at characters that need work. One entity table serves both, so that what is written can be
 * read back. A separate check looks for units that XML does not allow.
 */
#include "XEB/publ/Util_classes/XmlText.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/HexText.h"

namespace xeb {
namespace {

struct Entity {
    char16_t character;
    std::string_view name; ///< Without the closing ";".
};

// The names lack the ";" because the writer adds it for entities and hex escapes alike, and the
// reader only counts its place.
constexpr Entity kEntities[] = {{u'"', "&quot"}, {u'&', "&amp"}, {u'<', "&lt"}, {u'>', "&gt"}};
constexpr std::string_view kHexPrefix = "&#x";

/// What an escape stands for, and how long it is.
struct Escape {
    char16_t character;
    size_t length;
};

template <class Char>
void Append(String& output, std::basic_string_view<Char> text)
{
    output.append(text.data(), LengthOf(text));
}

template <class Char>
bool NeedsHexEscape(Char character)
{
    constexpr char16_t kFirstAfterControls = 0xA0;
    // Only wide units from 0xA0 up pass unescaped, so U+0085 becomes "&#x85;". The units left to
    // escape therefore fit the two hex digits that `AddEscapes` writes.
    bool const isWideCharacter = sizeof(Char) > 1 && static_cast<char16_t>(character) >= kFirstAfterControls;
    return !ascii::IsPrintable(character) && !isWideCharacter;
}

template <class Char>
void AddEscapes(std::basic_string_view<Char> text, String& output)
{
    size_t done = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        Entity const* const entity = std::ranges::find(kEntities, text[i], &Entity::character);
        bool const isEntity = entity != std::end(kEntities);
        if (!isEntity && !NeedsHexEscape(text[i]))
            continue;

        // Flushes the plain run since the last escape; `done` is the first unit not yet written.
        Append(output, text.substr(done, i - done));
        Append(output, isEntity ? entity->name : kHexPrefix);
        if (!isEntity)
            output << sHex[static_cast<uint8_t>(text[i])];
        output << ';';
        done = i + 1;
    }
    Append(output, text.substr(done));
}

template <class Char>
std::optional<Escape> ReadEscape(std::basic_string_view<Char> text)
{
    auto const matches = [&](std::string_view start, size_t length) {
        // `length` includes the closing character, so an escape at the very end without one does
        // not match.
        return text.size() >= length && std::equal(start.begin(), start.end(), text.begin());
    };

    constexpr size_t kHexEscapeLength = std::string_view("&#xHH;").size();
    if (matches(kHexPrefix, kHexEscapeLength)) {
        auto const high = ascii::HexValue(text[kHexPrefix.size()]);
        auto const low = ascii::HexValue(text[kHexPrefix.size() + 1]);
        // "&#x41;" gives 4 << 4 | 1 = 0x41. If either digit is not hex, control falls through and
        // no entity matches.
        if (high && low)
            return Escape{static_cast<char16_t>(*high << 4 | *low), kHexEscapeLength};
    }
    for (auto const& [character, name] : kEntities) {
        if (matches(name, name.size() + 1))
            return Escape{character, name.size() + 1};
    }
    return std::nullopt;
}

template <class Char>
void RemoveEscapes(std::basic_string_view<Char> text, String& output)
{
    for (size_t mark; (mark = text.find('&')) != text.npos;) {
        // An "&" that starts no escape stands for itself with length 1, so the scan moves past it
        // and cannot loop.
        auto const escape = ReadEscape(text.substr(mark)).value_or(Escape{u'&', 1});
        Append(output, text.substr(0, mark));
        output << escape.character;
        // The output is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
        text.remove_prefix(mark + escape.length);
    }
    Append(output, text);
}

// The gap between the last two ranges holds the surrogates; U+FFFE and U+FFFF are refused too.
bool IsXmlCharacter(char16_t unit)
{
    return unit == u'\t' || unit == u'\n' || unit == u'\r' || (unit >= 0x20 && unit <= 0xD7FF) ||
           (unit >= 0xE000 && unit <= 0xFFFD);
}

} // namespace

void AddXmlEncoding_(char const* begin, char const* end, String& output)
{
    AddEscapes(ViewOf(begin, end), output);
}

void AddXmlEncoding_(char16_t const* begin, char16_t const* end, String& output)
{
    AddEscapes(ViewOf(begin, end), output);
}

void RemoveXmlEncoding_(char const* begin, char const* end, String& output)
{
    RemoveEscapes(ViewOf(begin, end), output);
}

void RemoveXmlEncoding_(char16_t const* begin, char16_t const* end, String& output)
{
    RemoveEscapes(ViewOf(begin, end), output);
}

// An empty text gives false.
bool ContainInvalidXMLChar(String const& text)
{
    return !std::ranges::all_of(text.view(), IsXmlCharacter);
}

} // namespace xeb
