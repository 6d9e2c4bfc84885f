/*
 * Answers whether a value is frozen by unwrapping it first, with false when no object is left, and
 * builds the predicate Type on that test.
 */
#include "zelk/types/Frozen.h"

#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/String.h"

namespace zelk::internal {

bool is_frozen_value(Any const& value)
{
    auto const* object = object_of(unwrap(value));
    return object && object->is_frozen();
}

Type make_frozen_type()
{
    return make_predicate_type(String("Frozen"), is_frozen_value);
}

} // namespace zelk::internal
