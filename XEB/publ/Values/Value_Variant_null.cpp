/*
 * Lets a variant be null by means of the inherited mark alone; a clone without value is built
 * afresh from the database instead of being copied and emptied.
 */
#include "XEB/publ/Values/Value_Variant_null.h"

namespace xeb {

smart_ptr<I_Value> Value_Variant_null::Clone(bool withValue) const
{
    return withValue ? new Value_Variant_null(*this) : CompleteEmptyClone(new Value_Variant_null(get_Database()));
}

bool Value_Variant_null::get_IsNullable() const
{
    return true;
}

bool Value_Variant_null::get_IsNull() const
{
    return IsMarkedNull();
}

void Value_Variant_null::Assign(I_Value const& source)
{
    // A null source does not reach the base's assignment, so what was held before stays.
    if (source.get_IsNull())
        put_IsNull(true);
    else
        Value_Variant::Assign(source);
}

void Value_Variant_null::ClearContent() {}

} // namespace xeb
