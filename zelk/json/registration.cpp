#include "zelk/modules/registration.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/JsonValue.h"
#include "zelk/modules/core_module.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

void register_json()
{
    list_core_class<JsonArray>();
    list_core_class<JsonDocument>();
    list_core_class<JsonObject>();
    // The union of the six kinds of JSON values is known to scripts and messages by one name from the start.
    add_init_handler(InitLevel::CLASS, [] { (void)JsonValue::getType(); });
    set_json_value_type([] { return JsonValue::getType(); });
}

} // namespace zelk::internal
