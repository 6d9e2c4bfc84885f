// Text between UTF-16 and other encodings, and XML's escapes. The first byte selects the encoding.

#include "XEB/publ/Util_classes/StringConversion.h"
#include "XEB/publ/Util_classes/XmlText.h"
#include "tests/fuzz/XEB/support/Input.h"

using namespace xeb;

namespace {

constexpr char const* kEncodings[] = {"UTF-8", "UTF-16",    "UTF-16BE",     "UTF-32",
                                      "UTF-7", "Shift_JIS", "windows-1252", "ISO-2022-JP"};

void escape_and_restore(std::u16string_view text)
{
    String escaped;
    AddXmlEncoding_(text.begin(), text.end(), escaped);
    String restored;
    RemoveXmlEncoding_(escaped.view().begin(), escaped.view().end(), restored);
    fuzz::require(restored.view() == text);
}

} // namespace

void fuzz::run(std::string_view input)
{
    char const* const encoding = take_choice(input, kEncodings);
    std::u16string const units = as_units(input);

    accepts([&] {
        StToUTF16 const decoded(input.data(), LengthOf(input), encoding);
        require(*decoded.end() == 0);
    });
    accepts([&] {
        StFromUTF16 const encoded(units.data(), LengthOf(units), encoding);
        require(*encoded.end() == 0);
    });

    // Whatever the bytes were, a string made of them is well-formed.
    String const text(input);
    require(String(String(text.view()).bytes()).view() == text.view());
    String(units).bytes();

    String unescaped;
    RemoveXmlEncoding_(input.data(), input.data() + input.size(), unescaped);
    escape_and_restore(units);
}
