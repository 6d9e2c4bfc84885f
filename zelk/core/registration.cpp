/*
 * Publishes the core classes and the functions for notifying and watching objects to the module
 * registry. `register_core` lists the classes at once but only queues `register_functions`, which
 * runs when the handlers of its init level are called.
 */
#include "zelk/modules/registration.h"

#include "zelk/classes/describe.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/BadArgument.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/core/watching.h"
#include "zelk/modules/registry.h"

namespace zelk::internal {
namespace {

// Takes the message as a plain number, so that callers need no `MessageId`. The number is
// converted without a range check.
void notify_by_number(Any const& object, uint32_t message, Any const& value)
{
    notify(object, static_cast<MessageId>(message), value);
}

void register_functions()
{
    // Each string names the parameters in the order of the C++ function: for `notify`, "obj, id,
    // value" stand for `object`, `message` and `value`. Keep the two in step when a signature
    // changes.
    method_builder const functions[] = {
        method("notify", notify_by_number, "obj, id, value")
            .defaults(None())
            .doc("Sends notification to object's watchers."),
        method("subscribe", subscribe, "target, handler")
            .doc("Helper function to auto add and remove watcher handler."),
        method("watch", watch, "target, handler")
            .doc("Adds handler to receive notifications from an object.")
            .example_cpp("watch( get_logger(), []{ print( \"A message has been logged!\"); } );")
            .example_js("zelk.watch( zelk.get_logger(), (id, value) => console.log(id) )")
            .example_py("zelk.watch( zelk.get_logger(), lambda id, value : print( id, value ) )"),
        method("unwatch", unwatch, "target, handler").doc("Removes handler to receive notifications from an object."),
        method("is_computed", is_computed, "obj").doc("Returns TRUE if the object is unevaluated computed value."),
    };
    // The array is const, so each pass works on a copy of the builder.
    for (method_builder function : functions)
        register_function(CORE_MODULE, function);
}

} // namespace

void register_core()
{
    list_core_class<BadAlloc>();
    list_core_class<BadArgument>();
    list_core_class<Computed_Generic>();
    list_core_class<Error>();
    list_core_class<EvaluationScope>();
    list_core_class<StopIteration>();
    list_core_class<UnsupportedConversion>();

    // The functions wait for their own init level, whereas the classes above are listed during
    // this call.
    add_init_handler(InitLevel::MODULE_FUNCTION, register_functions);
}

} // namespace zelk::internal
