/*
 * Answers whether a set is empty, and how long it is, from the nearest source: the count of a
 * built-in hash set, then that of a boxed native value, then the property that the object's class
 * defines. The getter of "__isEmpty__" is worked out from length(), so a class has only
 * "__length__" to supply. The protected members fill a hash set fresh from createInstance(), the
 * way setOf() in the header uses them.
 */
#include "zelk/collections/I_Set.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_set.h"

namespace zelk {

using namespace internal;

Generic<I_Set_Generic> const& I_Set_Generic::getClass()
{
    return describe_once<I_Set_Generic>([](class_builder& type) {
        type.name("I_Set<T>")
            .abstract()
            .default_parameters<I_Immutable>()
            .extends<I_Iterable_Generic>()
            .instantiates<I_Iterable_Generic>()
            .doc("Base class for set collections.")
            .methods_abstract(abstract_method($contains, "( self, obj: @T ) -> Boolean")
                                  .doc("Returns TRUE if the set contains an object."))
            .properties(property($$__isEmpty__)
                            .getter([](I_Set_Generic const& self) { return is_empty_length(self.length()); })
                            .doc("TRUE if the set doesn't contain elements."))
            .properties_abstract(
                property($$__length__).importance(PRIMARY_IMPORTANCE).doc("Count of elements in the set."));
    });
}

Result<Boolean> I_Set_Generic::isEmpty() const
{
    if (auto const* set = object_if<object_value_hash_set>(*this))
        return set->is_empty();
    if (auto const* box = object_if<object_value_boxed_base>(*this))
        return is_empty_box(*box);
    // A class that keeps the getter described above comes back through length() from here, and so
    // ends at its own "__length__".
    return property_value_cast(*this, $$__isEmpty__);
}

Result<Integer> I_Set_Generic::length() const
{
    if (auto const* set = object_if<object_value_hash_set>(*this))
        return set->length();
    if (auto const* box = object_if<object_value_boxed_base>(*this))
        return length_of_box(*box);
    return property_value_cast(*this, $$__length__);
}

Any I_Set_Generic::createInstance(Type const& elementsType)
{
    return adopt(new object_value_hash_set(elementsType));
}

void I_Set_Generic::reserveUnsafe(uint64_t count) const
{
    // Needs a handle on a hash set: unlike the readers above, there is no branch for a boxed value
    // or an instance.
    object_as<object_value_hash_set>(*this).reserve_unsafe(count);
}

void I_Set_Generic::insertUnsafe(Any const& item) const
{
    object_as<object_value_hash_set>(*this).insert(item);
}

} // namespace zelk
