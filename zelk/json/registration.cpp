#include "zelk/modules/registration.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"

namespace zelk::internal {

void register_json()
{
    queue_core_class<JsonArray>();
    queue_core_class<JsonDocument>();
    queue_core_class<JsonObject>();
}

} // namespace zelk::internal
