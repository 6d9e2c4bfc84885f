#include "zelk/modules/registration.h"

#include "zelk/classes/describe.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

void register_json()
{
    queue_core_class<JsonArray>();
    queue_core_class<JsonDocument>();
    queue_core_class<JsonObject>();
    // The union of the six kinds of JSON values is known to scripts and messages by one name from the start.
    add_init_handler(InitLevel::CLASS, [] { (void)JsonValue::getType(); });
    add_init_handler(InitLevel::MODULE_PROPERTY, [] {
        register_property(CORE_MODULE, property("JsonValue")
                                           .getter([] { return JsonValue::getType(); })
                                           .doc("Type for JSON values.")
                                           .example_cpp("JsonValue::getType().matches( 1 )")
                                           .example_js_py("zelk.JsonValue.matches( 1 )"));
    });
}

} // namespace zelk::internal
