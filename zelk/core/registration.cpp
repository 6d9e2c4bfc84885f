#include "zelk/modules/registration.h"

#include "zelk/core/BadAlloc.h"
#include "zelk/core/BadArgument.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"

namespace zelk::internal {

void register_core()
{
    queue_core_class<BadAlloc>();
    queue_core_class<BadArgument>();
    queue_core_class<Computed_Generic>();
    queue_core_class<Error>();
    queue_core_class<EvaluationScope>();
    queue_core_class<StopIteration>();
    queue_core_class<UnsupportedConversion>();
}

} // namespace zelk::internal
