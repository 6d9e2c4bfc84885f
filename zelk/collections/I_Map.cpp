#include "zelk/collections/I_Map.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_hash_map.h"
#include "zelk/modules/method_access.h"

namespace zelk {

using namespace internal;

Class<I_Map_Generic> const& I_Map_Generic::getClass()
{
    return describe_once<I_Map_Generic>(
        [](class_builder& type) { type.name("I_Map<K, V>").abstract().extends<I_Iterable_Generic>(); });
}

Type I_Map_Generic::keysType() const
{
    if (auto const* map = object_if<object_value_hash_map>(*this))
        return map->keys_type();
    return result_cast<Type>(propertyValue($$keysType)).unwrap_or(I_Immutable::getType());
}

Type I_Map_Generic::valuesType() const
{
    if (auto const* map = object_if<object_value_hash_map>(*this))
        return map->values_type();
    return result_cast<Type>(propertyValue($$valuesType)).unwrap_or(Any::getType());
}

Result<Any> I_Map_Generic::get(Any const& key, Any const& fallback) const
{
    if (auto const* map = object_if<object_value_hash_map>(*this))
        return map->get(key, fallback);
    return call_interface_method($get, *this, key, fallback);
}

void I_Map_Generic::setUnsafe(Any const& key, Any value) const
{
    object_as<object_value_hash_map>(*this).set(key, std::move(value));
}

bool internal::pairs_fit(Any const& map, type_arguments arguments)
{
    auto const pairs = borrow<I_Map_Generic>(map);
    return pairs->keysType().conformsTo(*arguments[0]) && pairs->valuesType().conformsTo(*arguments[1]);
}

} // namespace zelk
