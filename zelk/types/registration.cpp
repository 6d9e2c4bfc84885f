#include "zelk/modules/registration.h"

#include "zelk/types/Boxed.h"
#include "zelk/types/Generic.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/WeakRef.h"

namespace zelk::internal {

void register_types()
{
    queue_core_class<Boxed_Generic>();
    queue_core_class<Generic_Generic>();
    queue_core_class<None>();
    queue_core_class<Type>();
    queue_core_class<Undefined>();
    queue_core_class<WeakRef_Generic>();
}

} // namespace zelk::internal
