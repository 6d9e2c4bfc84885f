#include "zelk/modules/coerce.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

bool stands_for_nothing(Any const& part)
{
    return object_of(part) == class_object_of(None::descriptor) ||
           object_of(part) == class_object_of(Undefined::descriptor);
}

} // namespace

Result<Any> coerce(Any const& value, Type const& type)
{
    if (type.matches(value))
        return value;
    any_vector const parts = parts_of(type);
    // Only what the whole type admits is an answer: a class may coerce to a value that another part refuses.
    auto const admitted = [&](Any const& made) { return !is_error_result(made) && type.matches(made); };
    if (type.isDifference()) {
        if (!parts.empty()) {
            if (Any made = coerce(value, type_from_any(parts[0])); admitted(made))
                return made;
        }
    } else {
        for (Any const& part : parts) {
            if (stands_for_nothing(part) || !is_kind(part, ObjectType::CLASS))
                continue;
            if (Any made = borrow<Class_Generic>(part)->coerce(value); admitted(made))
                return made;
        }
        auto const* text = object_if<object_value_string>(value);
        if (!type.isIntersection() && text && text->u16_length() == 0 && type.matches(Any()))
            return None();
    }
    return Error(String("Unable to coerce value '{}' to type '{}'.").arg(value, type));
}

Type unwrapped_type(Type const& type)
{
    if (!type.isUnion())
        return type;
    any_vector kept;
    for (Any const& part : parts_of(type)) {
        auto const* member = object_if<object_value_class>(part);
        if (!member)
            kept.push_back(part);
        else if (member->parent_generic() == class_object_of(Computed_Generic::descriptor))
            kept.push_back(member->parameter_values()[0]);
        else if (!stands_for_nothing(part) && (member->cast_mask() & enum_set<CastBit>(CastBit::Error).bits()) == 0)
            kept.push_back(part);
    }
    return type_union_of_unsafe(kept);
}

std::optional<Any> internal::try_convert_to(Any const& value, Class_Generic const& type)
{
    auto const method = method_of(value, Any::$__tryConvertTo__);
    if (!method)
        return std::nullopt;
    Any converted = call_member(method, value, argument_array(as_argument(type)));
    return kind_of(converted, type) ? std::optional(std::move(converted)) : std::nullopt;
}

} // namespace zelk
