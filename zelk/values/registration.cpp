#include "zelk/modules/registration.h"

#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/String.h"

namespace zelk::internal {

void register_values()
{
    queue_core_class<Boolean>();
    queue_core_class<ByteArray>();
    queue_core_class<Date>();
    queue_core_class<DateTime>();
    queue_class<Decimal>();
    queue_core_class<Float>();
    queue_core_class<Int16>();
    queue_core_class<Int32>();
    queue_core_class<Int64>();
    queue_core_class<Int8>();
    queue_core_class<Integer>();
    queue_core_class<String>();
    queue_core_class<Time>();
    queue_core_class<UInt16>();
    queue_core_class<UInt32>();
    queue_core_class<UInt64>();
    queue_core_class<UInt8>();
}

} // namespace zelk::internal
