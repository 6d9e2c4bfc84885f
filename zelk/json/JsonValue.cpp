/*
 * Decides which values may stand in a JSON tree and brings each to the form it has there. The
 * lookup follows computed values and weak references until it reaches a value to accept or refuse,
 * and gives a container back as the same object, not a copy. Reading from text is left to the JSON
 * reader.
 */
#include "zelk/json/JsonValue.h"

#include "zelk/core/results.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Integer.h"

namespace zelk::internal {
namespace {

/// The largest magnitude up to which every integer is a double.
constexpr int64_t EXACT_IN_DOUBLE = int64_t{1} << 53;

} // namespace

Any union_statics<JsonValue>::made_by_default() noexcept
{
    return share(g_value_none);
}

Any union_statics<JsonValue>::find(Any const& value)
{
    // Each turn returns or swaps `current` for what it stands for, so a weak reference to a
    // computed value that gives Integer 3 ends as Float 3.0.
    for (Any current = value;;) {
        object_value const* const object = object_of(current);
        // A JSON null is found as the none object, so that what is found is never taken for nothing found.
        if (!object)
            return share(g_value_none);
        switch (object->type()) {
        case ObjectType::BOOLEAN:
        case ObjectType::FLOAT:
        case ObjectType::NONE:
        case ObjectType::STRING: return current;
        case ObjectType::INTEGER: {
            int64_t const number = integer_value_of(current);
            // Both bounds are compared directly, since negating the lowest int64_t would overflow.
            // 9007199254740992 passes; 9007199254740993 has no double of its own and is refused.
            if (number < -EXACT_IN_DOUBLE || number > EXACT_IN_DOUBLE)
                return {};
            return Float(static_cast<double>(number));
        }
        case ObjectType::INSTANCE:
            if (holds(JsonArray::descriptor, current) || holds(JsonObject::descriptor, current) ||
                holds(JsonDocument::descriptor, current))
                return current;
            return {};
        case ObjectType::COMPUTED: current = result_unwrap_lazy(current); break;
        case ObjectType::WEAK_REF: current = unchecked_cast<WeakRef_Generic>(current).resolve(); break;
        default: return {};
        }
    }
}

Type const& union_statics<JsonValue>::type()
{
    return type_of_handle(JsonValue::descriptor);
}

Result<JsonValue> union_statics<JsonValue>::fromString(String const& text)
{
    return parse_json_string(text);
}

} // namespace zelk::internal
