/*
 * Puts the core type classes on the list of core classes and supplies the handler that adds five
 * small value functions to the core module. Control enters at `register_types`, which lists each
 * class at once but only hands over `register_value_tests`. The functions therefore come into
 * being later, when the handlers of `InitLevel::MODULE_FUNCTION` run. The two steps share no
 * state.
 */
#include "zelk/modules/registration.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_walk.h"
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
    // Shared by the two functions that answer a Boolean. The other three give only the parameter
    // name, so their signatures declare no types.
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
    // The array is const, so each builder is copied before it is handed on.
    for (method_builder function : functions)
        register_function(CORE_MODULE, function);
}

} // namespace

void register_types()
{
    list_core_class<Boxed_Generic>();
    list_core_class<Generator_Generic>();
    list_core_class<Generic_Generic>();
    list_core_class<Importance>();
    list_core_class<JsonFormat>();
    list_core_class<None>();
    list_core_class<Ordering>();
    list_core_class<RawPointer>();
    list_core_class<Type>();
    list_core_class<TypeValue>();
    list_core_class<TypeVariable>();
    list_core_class<Undefined>();
    list_core_class<WeakRef_Generic>();

    // Only the function's address is stored here; nothing is registered in `CORE_MODULE` until
    // that level is reached.
    add_init_handler(InitLevel::MODULE_FUNCTION, register_value_tests);
}

} // namespace zelk::internal
