#include "zelk/modules/registration.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_walk.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/Generator.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/RawPointer.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/WeakRef.h"

namespace zelk::internal {
namespace {

void register_value_tests()
{
    constexpr char const* TEST_SIGNATURE = "( obj: Any ) -> Boolean";
    method_builder const functions[] = {
        method("is_none", is_none, TEST_SIGNATURE).doc("Returns TRUE if an argument is instance of 'None'."),
        method("is_undefined", is_undefined, TEST_SIGNATURE)
            .doc("Returns TRUE if an argument is instance of 'Undefined'."),
        method("is_weak_ref", is_weak_ref, "obj")
            .doc("Returns TRUE if the object is weak reference.")
            .example_js_py("zelk.is_weak_ref( zelk.weak_ref( zelk.globals ) )"),
        method("unwrap", unwrap, "obj")
            .doc("Unwraps builtin proxies (weak references, computed values and references to objects in storages).")
            .example_js_py("o = zelk.unwrap( zelk.weak_ref( zelk.globals ) )"),
        method("weak_ref", weak_ref, "obj")
            .doc("Creates new weak reference to the object.")
            .example_js_py("zelk.weak_ref( zelk.globals )"),
    };
    for (method_builder function : functions)
        register_function(CORE_MODULE, function.independent());
}

} // namespace

void register_types()
{
    queue_core_class<Boxed_Generic>();
    queue_class<Generator_Generic>();
    queue_core_class<Generic_Generic>();
    queue_core_class<Importance>();
    queue_core_class<JsonFormat>();
    queue_core_class<None>();
    queue_core_class<Ordering>();
    queue_core_class<RawPointer>();
    queue_core_class<Type>();
    queue_core_class<TypeValue>();
    queue_core_class<TypeVariable>();
    queue_core_class<Undefined>();
    queue_core_class<WeakRef_Generic>();

    add_init_handler(InitLevel::MODULE_FUNCTION, register_value_tests);
}

} // namespace zelk::internal
