#include "zelk/modules/registration.h"

#include "zelk/languages/CppLanguage.h"

namespace zelk::internal {

void register_languages()
{
    queue_core_class<CppLanguage>();
}

} // namespace zelk::internal
