#include "XEB/publ/Values/Value_Array_null.h"

namespace xeb {

smart_ptr<I_Value> Value_Array_null::Clone(bool withValue) const
{
    return withValue ? new Value_Array_null(*this) : CompleteEmptyClone(new Value_Array_null(get_Database()));
}

bool Value_Array_null::get_IsNullable() const
{
    return true;
}

bool Value_Array_null::get_IsNull() const
{
    return IsMarkedNull();
}

} // namespace xeb
