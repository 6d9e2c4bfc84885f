#include "zelk/modules/registration.h"

#include "zelk/modules/Module.h"

namespace zelk::internal {

void register_modules()
{
    queue_core_class<Module>();
}

} // namespace zelk::internal
