// JSON text, as a value and as a document.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/types/JsonFormat.h"

using namespace zelk;

namespace {

/// Writing what was read from written text gives that text again.
void rewrite(JsonValue const& value, unsigned int options)
{
    String const written = internal::write_json_text(value, options);
    auto const reread = JsonValue::fromString(written);
    fuzz::require(reread.has_value());
    fuzz::require(internal::write_json_text(reread.unwrap(), options) == written);
}

} // namespace

void fuzz::run(std::string_view input)
{
    auto const raw = internal::parse_json_text(std::string(input));
    if (raw.has_value())
        rewrite(raw.unwrap(), JsonFormat::COMPACT);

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
