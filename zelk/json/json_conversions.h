#pragma once

#include "zelk/json/JsonValue.h"

namespace zelk {
class JsonDocument;
}

namespace zelk::internal {

// The conversions of other values into JSON containers: None where a value cannot convert, an Error only for JSON
// text that does not read or whose root is of the wrong kind.

Result<Option<JsonArray>> json_array_from(Any const& value);
Result<Option<JsonObject>> json_object_from(Any const& value);
Result<Option<JsonDocument>> json_document_from(Any const& value);

/// The JSON value that stands for an element or a member `value`: scalars and JSON containers as they are, an Integer
/// as a Float, a document as its root, any other sequence, map or iterable converted, where a sequence or an iterable
/// that converts to no array is null. False when it has none, as None has none: a list or a map that holds None
/// converts to no JSON container.
bool to_json_value(Any const& value, Any& result);

} // namespace zelk::internal
