// JSON text, as a value and as a document.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/values/unicode.h"

using namespace zelk;

namespace {

/// The text that `written` writes as once it is read again.
String rewritten(String const& written, unsigned int options)
{
    auto const reread = JsonValue::fromString(written);
    fuzz::require(reread.has_value());
    return internal::write_json_text(reread.unwrap(), options);
}

/// Writing settles after one reading: the text written of what was read from written text writes as itself again.
/// The first writing may not: a negative number that rounds to zero is written "-0", which reads as the Float 0.
void rewrite(JsonValue const& value, unsigned int options)
{
    String const settled = rewritten(internal::write_json_text(value, options), options);
    fuzz::require(rewritten(settled, options) == settled);
}

} // namespace

void fuzz::run(std::string_view input)
{
    auto const raw = internal::parse_json_text(std::string(input));
    if (raw.has_value())
        rewrite(raw.unwrap(), JsonFormat::COMPACT);

    // UTF-8 read where a String keeps it reads as its copy does, and leaves the String as it was.
    if (internal::is_valid_utf8(input)) {
        String const kept{std::string(input)};
        auto const inPlace = internal::parse_json_string(kept);
        require(inPlace.has_value() == raw.has_value());
        if (raw.has_value())
            require(internal::write_json_text(inPlace.unwrap(), JsonFormat::COMPACT) ==
                    internal::write_json_text(raw.unwrap(), JsonFormat::COMPACT));
        require(kept.toStdString() == input);
    }

    String const text = text_of(input);
    auto const value = JsonValue::fromString(text);
    if (value.has_value())
        rewrite(value.unwrap(), 0);

    auto const document = JsonDocument::fromString(text);
    if (document.has_value()) {
        JsonDocument const copy = document.unwrap().clone();
        require(copy.toString() == document.unwrap().toString());
    }
}
