/*
 * Decides whether a value of any kind counts as true, and describes the Boolean class to the
 * runtime. Conversions to Boolean run through `Boolean::from` into one switch over the object's
 * type, which hands instances and boxes to helpers of their own and asks again for what a computed
 * value or weak reference holds. The class description registers that same function for
 * construction and for `__tryFrom__`, so these agree on what is true. The opposite direction, from
 * a Boolean to a number or a text, is a separate function.
 */
#include "zelk/values/Boolean.h"

#include "zelk/collections/I_Sequence.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/value_class.h"

namespace zelk {

using namespace internal;
using namespace literals;

namespace {

// The order of the questions matters: an error is false before anything else is asked, then a
// conversion to Boolean decides alone if there is one, and only then does `__isEmpty__` count.
bool truth_of_instance(Any const& instance)
{
    if (has_cast_bit(instance, CastBit::Error))
        return false;
    if (auto const converted = try_convert_to(instance, Boolean::getClass()))
        return is_true(Boolean::cast(*converted));

    auto const& $$__isEmpty__ = I_Sequence_Generic::$$__isEmpty__;
    Any const isEmpty = property_of(instance, $$__isEmpty__) ? unwrap(instance.propertyValue($$__isEmpty__)) : Any();
    // An instance without the property leaves `isEmpty` unset and is true. With it, only None or
    // FALSE makes the instance true; a result of another kind makes it false.
    return is_plain_none(isEmpty) || object_of(isEmpty) == g_value_boolean_false;
}

// The box's own conversion to bool wins over its item count. Both may run foreign code, and an
// exception must not leave a `noexcept` function, so it reads as false.
bool truth_of_box(object_value_boxed_base const& box) noexcept
{
    try {
        if (auto const truth = box.convert_to_bool())
            return *truth;
        return box.item_count() != 0u;
    } catch (...) {
        return false;
    }
}

bool truth_of(Any const& value)
{
    using enum ObjectType;
    // An empty handle has no object to ask for its type, so it is treated as None.
    switch (object_of(value) ? object_of(value)->type() : NONE) {
    case BOOLEAN: return is_true(value);
    case BOXED: return truth_of_box(object_as<object_value_boxed_base>(value));
    case BYTE_ARRAY: return !object_as<object_value_byte_array>(value).bytes().empty();
    case CALLABLE:
    case CLASS: return true;
    case COMPUTED:
    case WEAK_REF: return truth_of(unwrap(value));
    // Negative zero equals 0.0 and is false, while NaN differs from every number and is true.
    case FLOAT: return borrow<Float>(value)->value() != 0.0;
    case HASH_MAP:
    case HASH_SET: return !object_as<object_value_keyed>(value).is_empty();
    case INSTANCE: return truth_of_instance(value);
    case INTEGER: return integer_value_of(value) != 0;
    case LIST:
    case TUPLE: return !object_as<object_value_sequence>(value).is_empty();
    case STRING: return !object_as<object_value_string>(value).is_empty();
    case EXTERNAL:
    case NONE:
    case UNDEFINED: break;
    }
    return false;
}

// A target other than these three gets an UnsupportedConversion as the returned value; nothing is
// thrown here. The texts are the spellings that the type parser reads as Boolean literals.
Any convert_to(Boolean const& self, Class_Generic const& target)
{
    if (is_class_of<Integer>(target))
        return self.value() ? 1 : 0;
    if (is_class_of<String>(target))
        return self.value() ? "TRUE"_string : "FALSE"_string;
    if (is_class_of<Float>(target))
        return self.value() ? 1.0 : 0.0;
    return UnsupportedConversion();
}

// The requested class is ignored, and no source is refused, since every value has a truth.
Boolean try_from(Any const& source, Option<Class_Generic> const&)
{
    return Boolean::from(source);
}

} // namespace

Class<Boolean> const& Boolean::getClass()
{
    return describe_once<Boolean>([](class_builder& type) {
        type.extends<I_Immutable>()
            .finalized()
            .initial_value(false)
            .factory(default_or_converted("Boolean", false, &Boolean::from))
            .doc("Boolean type with two values: TRUE or FALSE.")
            .annotation("@cppNativeName", "bool")
            .methods(method(Any::$__init__, [] { return false; }).independent().doc("Returns 'FALSE'."),
                     method(Any::$__init__, &Boolean::from, "source")
                         .independent()
                         .doc("Returns 'FALSE' for None, Error and Undefined, the conversion of a value that converts "
                              "to Boolean, 'FALSE' for an empty sequence, set or map, and 'TRUE' otherwise."),
                     method("__and__", [](bool self, bool other) { return self && other; }),
                     method("__not__", [](bool self) { return !self; }),
                     method("__or__", [](bool self, bool other) { return self || other; }),
                     method("__xor__", [](bool self, bool other) { return self != other; }),
                     method(Any::$__tryConvertTo__, convert_to),
                     method(Any::$__tryFrom__, try_from).independent().defaults(None()));
    });
}

Boolean Boolean::from(Any const& source)
{
    return truth_of(source);
}

} // namespace zelk
