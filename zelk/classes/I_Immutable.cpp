#include "zelk/classes/I_Immutable.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Importance.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

bool has_immutable_items(Any const& tuple)
{
    // A tuple can come to hold itself only by being changed.
    recursion_guard const guard(Activity::CONVERT, object_of(tuple), &I_Immutable::descriptor);
    return !guard.reentered() && std::ranges::all_of(items_of(tuple), is<I_Immutable>);
}

} // namespace

Class<I_Immutable> const& I_Immutable::getClass()
{
    return describe_once<I_Immutable>(
        [](class_builder& type) { type.doc("Base class for immutable objects.").importance(Importance::SECONDARY); });
}

bool internal::is_immutable_object(Any const& value)
{
    auto const* object = object_of(value);
    switch (object ? object->type() : ObjectType::NONE) {
    case ObjectType::BOXED:
    case ObjectType::INSTANCE: return has_cast_bit(value, CastBit::I_Immutable);
    case ObjectType::TUPLE: return has_immutable_items(value);
    case ObjectType::HASH_MAP:
        return object->is_frozen() &&
               object_as<object_value_hash_map>(value).values_type().conformsTo(I_Immutable::getType());
    case ObjectType::HASH_SET:
        return object->is_frozen() &&
               object_as<object_value_keyed>(value).keys_type().conformsTo(I_Immutable::getType());
    default: return false;
    }
}

} // namespace zelk
