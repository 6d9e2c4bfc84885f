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

void notify_by_number(Any const& object, uint32_t message, Any const& value)
{
    notify(object, static_cast<MessageId>(message), value);
}

void register_functions()
{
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
    for (method_builder function : functions)
        register_function(CORE_MODULE, function.independent());
}

void register_policy_types()
{
    register_property(
        CORE_MODULE, property("Cached")
                         .getter(&Computed_Generic::getCachedType)
                         .doc("Type for values that compute on first access or after invalidate(), caching the result.")
                         .example_js("zelk.print( zelk.Cached( () => Math.random() ) )")
                         .example_py("zelk.print( zelk.Cached( lambda: random.random() ) )"));
    register_property(CORE_MODULE,
                      property("Deferred")
                          .getter(&Computed_Generic::getDeferredType)
                          .doc("Type for values that compute on first access or on destruction, whichever comes first.")
                          .example_js("zelk.print( zelk.Deferred( () => 1 ) )")
                          .example_py("zelk.print( zelk.Deferred( lambda: 1 ) )"));
    register_property(CORE_MODULE, property("Eager")
                                       .getter(&Computed_Generic::getEagerType)
                                       .doc("Type for values that compute on every access, without caching.")
                                       .example_js("zelk.print( zelk.Eager( () => 1 ) )")
                                       .example_py("zelk.print( zelk.Eager( lambda: 1 ) )"));
    register_property(CORE_MODULE,
                      property("Lazy")
                          .getter(&Computed_Generic::getLazyType)
                          .doc("Type for values that compute once on first access, caching the result forever.")
                          .example_js("zelk.print( zelk.Lazy( () => 1 ) )")
                          .example_py("print( zelk.Lazy( lambda: 1 ) )"));
}

} // namespace

void register_core()
{
    queue_core_class<BadAlloc>();
    queue_core_class<BadArgument>();
    queue_core_class<Computed_Generic>();
    queue_core_class<Error>();
    queue_core_class<EvaluationScope>();
    queue_core_class<StopIteration>();
    queue_core_class<UnsupportedConversion>();

    add_init_handler(InitLevel::MODULE_PROPERTY, register_policy_types);
    add_init_handler(InitLevel::MODULE_FUNCTION, register_functions);
}

} // namespace zelk::internal
