/*
 * Searches the members of a parsed JSON object by name and appends their scalar values to a string
 * as text.
 */
#include "XEB/publ/Documents/JsonValue.h"

#include "XEB/publ/Core/String.h"

namespace xeb {
namespace {

bool AppendScalar(JsonValue value, String& out)
{
    switch (value.getTag()) {
    case JsonTag::Number: out.addDouble(value.toNumber()); return true;
    case JsonTag::String: out += String(value.toString()); return true;
    case JsonTag::Boolean: out += String(value.toBool() ? "true" : "false"); return true;
    default: return false;
    }
}

} // namespace

bool GetSimpleValue(JsonValue const& object, String const& key, String& out)
{
    if (object.getTag() != JsonTag::Object)
        return false;

    bool found = false;
    for (JsonNode const* member = object.toNode(); member; member = member->next) {
        // `found` is overwritten at each match: for key `a`, the object {"a":"x","A":null} leaves
        // `x` in `out` and yet gives false.
        if (String(member->key).caseCompare(key, 0) == 0)
            found = AppendScalar(member->value, out);
    }
    return found;
}

} // namespace xeb
