#include "zelk/modules/registration.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

void register_json()
{
    queue_core_class<JsonArray>();
    queue_core_class<JsonDocument>();
    queue_core_class<JsonObject>();
    // The union of the six kinds of JSON values is known to scripts and messages by one name.
    add_init_handler(InitLevel::CLASS, [] { JsonValue::getType().rename("JsonValue"); });
}

} // namespace zelk::internal
