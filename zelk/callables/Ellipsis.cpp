#include "zelk/callables/Ellipsis.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_class.h"

namespace zelk {

using namespace internal;

Class<Ellipsis_Generic> const& Ellipsis_Generic::getClass()
{
    return describe_once<Ellipsis_Generic>(
        [](class_builder& type) { type.name("Ellipsis<T>").extends<I_Cloneable, I_Tuple_Generic>(); });
}

namespace internal {
namespace {

/// The pack class that the Type consists of, or null.
object_value_class* pack_class_of(Type const& type)
{
    auto const single = type.toClass();
    if (!single)
        return nullptr;
    auto& found = object_as<object_value_class>(single.unwrap());
    return found.is_or_derives_from(class_of_handle(Ellipsis_Generic::descriptor)) ? &found : nullptr;
}

} // namespace

Type pack_type(Type const& element)
{
    return Type(class_of_handle(Ellipsis_Generic::descriptor).instantiate({element}).unwrap());
}

bool is_pack_type(Type const& type)
{
    return pack_class_of(type) != nullptr;
}

Any pack_element_type(Type const& type)
{
    auto const* pack = pack_class_of(type);
    if (!pack)
        return {};
    return pack->parameter_values().empty() ? Any(type) : pack->parameter_values()[0];
}

} // namespace internal
} // namespace zelk
