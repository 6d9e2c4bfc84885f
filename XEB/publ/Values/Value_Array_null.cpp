#include "XEB/publ/Values/Value_Array_null.h"

namespace xeb {

smart_ptr<I_Value> Value_Array_null::Clone(bool withValue) const
{
    if (!withValue)
        return CompleteEmptyClone(new Value_Array_null(get_Database()));
    UnpackForCopy();
    return new Value_Array_null(*this);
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
