// The JSON parser that works inside the caller's text.

#include "XEB/publ/Documents/JsonParser.h"
#include "tests/fuzz/XEB/support/Input.h"

#include <vector>

using namespace xeb;

namespace {

// The recursion goes as deep as the document is nested. A container whose first node is null ends
// the loop at once.
void walk(JsonValue const& value)
{
    JsonTag const tag = value.getTag();
    if (tag == JsonTag::Object) {
        String text;
        GetSimpleValue(value, "a", text);
    }
    if (tag == JsonTag::Array || tag == JsonTag::Object) {
        for (JsonNode const* node = value.toNode(); node; node = node->next)
            walk(node->value);
    }
}

} // namespace

void fuzz::run(std::string_view input)
{
    // The extra element is zero and ends the text, which the parser is given without a length.
    std::vector<char> text(input.size() + 1);
    input.copy(text.data(), input.size());

    JsonAllocator allocator;
    JsonValue value;
    char* end = nullptr;
    JsonParseStatus const status = json_parse(text.data(), &end, &value, allocator);
    // Checked before the status, so it holds for a refused text too. The furthest `end` may point
    // is the terminator.
    require(end >= text.data() && end <= &text.back());
    if (status == JsonParseStatus::Ok)
        walk(value);
}
