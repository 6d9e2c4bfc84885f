/*
 * Describes the base class of text enums and reads the constants, labels and values of any class
 * built on it. A conversion runs from `try_from` to `tryFromString`, which asks the member of that
 * name on the class passed in, so the class argument decides which constants are searched.
 * Comparison is by text against any String and by identity against everything else.
 */
#include "zelk/classes/I_StringEnum.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Ordering.h"

namespace zelk {

using namespace internal;

namespace {

Option<I_StringEnum> try_from(Any const& value, Class<I_StringEnum> const& type)
{
    // A value that is no String ends here with None; the class is not asked.
    auto const text = String::cast(value);
    return text ? I_StringEnum::tryFromString(text.unwrap(), type) : Option<I_StringEnum>();
}

Ordering compare_texts(I_StringEnum const& self, Any const& other)
{
    // An enum constant is a String too, so constants of two different enum classes with the same
    // text compare as equal.
    auto const text = String::cast(other);
    if (text)
        return Ordering::fromSign(compare_objects_value(self.toString(), text.unwrap().toString()));
    // Identities, as `object_id` gives them: a computed value or a weak reference stands for what it holds.
    uint64_t const difference = static_cast<uint64_t>(object_id(self)) - static_cast<uint64_t>(object_id(other));
    // The subtraction is unsigned because it wraps, where a signed one could overflow, which is
    // undefined. Ids 5 and 8 give 2^64 - 3, which reads back as -3, a negative sign.
    return Ordering::fromSign(static_cast<int64_t>(difference));
}

} // namespace

Class<I_StringEnum> const& I_StringEnum::getClass()
{
    return describe_once<I_StringEnum>([](class_builder& type) {
        type.extends<String>()
            .abstract()
            .doc("Interface for string enum values.")
            .methods_abstract(abstract_method(Any::$__init__, "( value: String ) -> I_StringEnum").independent())
            .methods(method(Any::$__tryFrom__, try_from).independent(),
                     method($tryFromString, finds_nothing<I_StringEnum, String>, "value")
                         .independent()
                         .doc("Try to find an enum constant by its value."))
            .override_methods<String>(
                method(Any::$__compare__, compare_texts), method($clone, same_value<I_StringEnum>),
                method($deepClone, same_value<I_StringEnum>), abstract_method<String>("toString").reads($_value))
            .properties(
                property($$labels, not_implemented<I_Sequence<String>>).doc("Display labels of the enum values."),
                property($$values, not_implemented<I_Sequence<I_StringEnum>>).doc("Values of the enum."))
            .fields_persistent($_value, $_label);
    });
}

Option<I_StringEnum> I_StringEnum::tryFromString(String const& text, Class<I_StringEnum> const& type)
{
    return try_enum_lookup<I_StringEnum>(object_as<object_value_class>(type), $tryFromString, text);
}

I_Sequence<String> I_StringEnum::labels(Class<I_StringEnum> const& type)
{
    return enum_list(object_as<object_value_class>(type), $$labels);
}

I_Sequence<I_StringEnum> I_StringEnum::values(Class<I_StringEnum> const& type)
{
    return enum_list(object_as<object_value_class>(type), $$values);
}

String I_StringEnum::label() const
{
    // The slot is addressed by its index, so the order in `fields_persistent` and the indexes 0
    // and 1 of the two meta fields have to agree.
    return result_cast<String>(field_value_by_index_impl(*this, $_label.index)).unwrap_or({});
}

} // namespace zelk
