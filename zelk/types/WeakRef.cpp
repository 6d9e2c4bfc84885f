#include "zelk/types/WeakRef.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_weak_ref.h"

namespace zelk {

using namespace internal;

Class<WeakRef_Generic> const& WeakRef_Generic::getClass()
{
    return describe_once<WeakRef_Generic>([](class_builder& type) { type.name("WeakRef<T>"); });
}

WeakRef_Generic WeakRef_Generic::createInstance(Any const& target)
{
    return unchecked_cast<WeakRef_Generic>(make_weak_ref(target));
}

} // namespace zelk
