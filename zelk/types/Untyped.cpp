/*
 * Reads members through Any and rewraps each result as Untyped, so chained reads stay untyped.
 */
#include "zelk/types/Untyped.h"

#include "zelk/core/Union.h"

namespace zelk {

Untyped Untyped::fieldValue(meta_field_untyped const& key) const
{
    return Any(Any::fieldValue(key));
}

Untyped Untyped::propertyValue(meta_property_untyped const& key) const
{
    return Any(Any::propertyValue(key));
}

} // namespace zelk
