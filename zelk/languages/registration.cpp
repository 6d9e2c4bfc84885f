#include "zelk/modules/registration.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/languages/PythonLanguage.h"

namespace zelk::internal {

void register_languages()
{
    queue_core_class<CppLanguage>();
    queue_class<PythonLanguage>();
    set_native_language([]() -> Any { return CppLanguage::instance(); });
}

} // namespace zelk::internal
