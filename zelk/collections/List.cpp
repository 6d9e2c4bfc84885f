#include "zelk/collections/List.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_list.h"
#include "zelk/modules/method_access.h"

namespace zelk {

using namespace internal;

Class<List_Generic> const& List_Generic::getClass()
{
    return describe_once<List_Generic>([](class_builder& type) {
        type.name("List<T>")
            .extends<I_Cloneable, I_MutableSequence_Generic>()
            .instantiates<I_MutableSequence_Generic>();
    });
}

Any List_Generic::create(Type const& elementsType, std::initializer_list<Any> items)
{
    return make_list_of(items, elementsType);
}

Result<None> List_Generic::append(Any item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return call_interface_method($append, *this, item);
    if (Type const type = list->elements_type(); !type.matches(item))
        return Error(String("[List<{}>::append] Invalid item: {}.").arg(type.name(), item));
    if (!list->append(std::move(item)))
        return Error::frozen();
    return {};
}

} // namespace zelk
