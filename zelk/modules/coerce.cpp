#include "zelk/modules/coerce.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

Result<Any> coerce(Any const& value, Type const& type)
{
    if (type.matches(value))
        return value;
    for (Any const& part : parts_of(type)) {
        auto const* candidate = object_of(part);
        bool const skipped =
            candidate == class_object_of(None::descriptor) || candidate == class_object_of(Undefined::descriptor);
        if (skipped || !is_kind(part, ObjectType::CLASS))
            continue;
        if (Any made = borrow<Class_Generic>(part)->coerce(value); !is_error_result(made))
            return made;
    }
    return Error(String("Unable to coerce value '{}' to type '{}'.").arg(value, type));
}

std::optional<Any> internal::try_convert_to(Any const& value, Class_Generic const& type)
{
    static constinit meta_method<Any> const $__tryConvertTo__{"__tryConvertTo__"};
    auto const method = method_of(value, $__tryConvertTo__);
    if (!method)
        return std::nullopt;
    Any converted = call_member(method, value, argument_array(as_argument(type)));
    return kind_of(converted, type) ? std::optional(std::move(converted)) : std::nullopt;
}

} // namespace zelk
