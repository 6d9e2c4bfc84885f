#include "zelk/modules/registration.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/languages/DefaultImplementationSlot.h"
#include "zelk/languages/JavaScriptLanguage.h"
#include "zelk/languages/PythonLanguage.h"

namespace zelk::internal {

void register_languages()
{
    queue_core_class<CppLanguage>();
    queue_class<JavaScriptLanguage>();
    add_init_handler(InitLevel::MODULE_PROPERTY, [] { javascript_implementation_slot().register_module_doc(); });
    add_init_handler(InitLevel::MODULE_FUNCTION, [] { javascript_implementation_slot().register_module_functions(); });
    queue_class<PythonLanguage>();
    set_native_language([]() -> Any { return CppLanguage::instance(); });
}

} // namespace zelk::internal
