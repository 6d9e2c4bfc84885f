/*
 * Tells what type of elements an iterable holds and tests a collection against a wanted element
 * type. Built-in containers answer from the types they keep themselves, and any other object
 * through its "elementsType" property.
 */
#include "zelk/collections/I_Iterable.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/Tuple.h"
#include "zelk/internal/object_value_hash_map.h"
#include "zelk/internal/object_value_hash_set.h"
#include "zelk/internal/object_value_sequence.h"

namespace zelk {

using namespace internal;

Class<I_Iterable_Generic> const& I_Iterable_Generic::getClass()
{
    return describe_once<I_Iterable_Generic>([](class_builder& type) { type.name("I_Iterable<T>").abstract(); });
}

Type I_Iterable_Generic::elementsType() const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->elements_type();
    if (auto const* set = object_if<object_value_hash_set>(*this))
        return set->keys_type();
    // An element of a map is a pair, so both types go into one tuple class: keys of `String` with
    // values of `Integer` give a tuple of `String` and `Integer`.
    if (auto const* map = object_if<object_value_hash_map>(*this))
        return Type(
            result_cast<Class_Generic>(Tuple_Generic::getClass()(map->keys_type(), map->values_type())).unwrap());
    if (is_kind(*this, ObjectType::STRING))
        return UInt16::getType();
    if (is_kind(*this, ObjectType::BYTE_ARRAY))
        return UInt8::getType();
    return result_cast<Type>(propertyValue($$elementsType)).unwrap_or(Any::getType());
}

bool internal::elements_fit(Any const& collection, type_arguments arguments)
{
    Type const& wanted = *arguments.front();
    // `Any` is tested first, so asking for it never reads the collection's type, which can throw.
    return wanted.isAny() || borrow<I_Iterable_Generic>(collection)->elementsType().conformsTo(wanted);
}

} // namespace zelk
