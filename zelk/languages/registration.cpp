#include "zelk/modules/registration.h"

#include "zelk/languages/CppLanguage.h"
#include "zelk/languages/PythonLanguage.h"

namespace zelk::internal {

void register_languages()
{
    queue_core_class<CppLanguage>();
    queue_class<PythonLanguage>();
}

} // namespace zelk::internal
