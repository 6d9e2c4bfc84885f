/*
 * Announces the C++, JavaScript and Python language classes to the library and queues the handlers
 * that later add their module docs and functions, including the stub generator.
 */
#include "zelk/modules/registration.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/classes/describe.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/languages/DefaultImplementationSlot.h"
#include "zelk/languages/JavaScriptLanguage.h"
#include "zelk/languages/PythonLanguage.h"
#include "zelk/languages/python_stubs.h"
#include "zelk/modules/Module.h"

namespace zelk::internal {

void register_languages()
{
    list_core_class<CppLanguage>();
    queue_class<JavaScriptLanguage>();
    // Docs and functions are registered from handlers tied to an initialization level, not during
    // this call.
    add_init_handler(InitLevel::MODULE_PROPERTY, [] { javascript_implementation_slot().register_module_doc(); });
    add_init_handler(InitLevel::MODULE_FUNCTION, [] { javascript_implementation_slot().register_module_functions(); });
    queue_class<PythonLanguage>();
    add_init_handler(InitLevel::MODULE_PROPERTY, [] { python_implementation_slot().register_module_doc(); });
    add_init_handler(InitLevel::MODULE_FUNCTION, [] { python_implementation_slot().register_module_functions(); });
    // Passes a function rather than the object, so the instance is requested only when that
    // function runs.
    set_native_language([]() -> Any { return CppLanguage::instance(); });
    add_init_handler(InitLevel::MODULE_FUNCTION, [] {
        register_function("zelk.python",
                          method("generate_python_stubs", python_stubs_of, "( obj: I_Callable | Module ) -> String")
                              .doc("Generates Python stubs for the given ZELK module or callable.")
                              .independent());
    });
}

} // namespace zelk::internal
