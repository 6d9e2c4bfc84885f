/*
 * Hands the built-in value classes to `list_core_class`, one call for each class named in
 * `register_values`. The calls pass nothing to one another. They stand in the byte order of the
 * class names, which puts `Int16` before `Int8` and `Int8` before `Integer`.
 */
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
    list_core_class<Boolean>();
    list_core_class<ByteArray>();
    list_core_class<Date>();
    list_core_class<DateTime>();
    list_core_class<Decimal>();
    list_core_class<Float>();
    list_core_class<Int16>();
    list_core_class<Int32>();
    list_core_class<Int64>();
    list_core_class<Int8>();
    list_core_class<Integer>();
    list_core_class<String>();
    list_core_class<Time>();
    list_core_class<UInt16>();
    list_core_class<UInt32>();
    list_core_class<UInt64>();
    list_core_class<UInt8>();
}

} // namespace zelk::internal
