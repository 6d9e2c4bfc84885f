/*
 * Wraps one value as a part of a type mask. The C++ constructor and the script `__init__` share
 * make_literal, which stores the value in the slot that value() and the `value` property read
 * back.
 */
#include "zelk/types/TypeValue.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Literal.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/string_builder.h"

namespace zelk {

using namespace internal;

namespace {

Any make_literal(Any const& value)
{
    // The instance is created bare, since `__init__` is this very function. Its slot must be
    // filled before the handle is handed out.
    Any literal = unsafe_create_instance(TypeValue::descriptor);
    set_slot_value(literal, TypeValue::$_value.index, value);
    return literal;
}

// Against anything but another TypeValue the order falls back to address_order.
Ordering compare_with(TypeValue const& self, Any const& other)
{
    auto const literal = TypeValue::cast(other);
    return literal ? compare_objects(self.value(), literal.unwrap().value())
                   : Ordering::fromSign(address_order(self, other));
}

} // namespace

Class<TypeValue> const& TypeValue::getClass()
{
    return describe_once<TypeValue>([](class_builder& type) {
        type.finalized()
            .doc("A type that matches exactly one value (literal/singleton type).")
            .example_cpp("const auto t = TypeValue( Integer( 42 ) );")
            .example_js_py("zelk.TypeValue( 42 )")
            .methods(method(Any::$__init__, make_literal, "value").independent(),
                     method(Any::$__compare__, compare_with))
            .properties(property($$value).reads($_value).doc("The value this type matches."))
            .fields_persistent($_value);
    });
}

TypeValue::TypeValue(Any value) : Any(make_literal(value)) {}

// The class name keeps values apart that display alike. The integer 42 gives `Integer:42`, while a
// value of another class that also displays as 42 gets a different prefix.
String internal::key_of_literal(Any const& value)
{
    return string_builder().append(class_of(value).name()).append(":").append(display(value)).build();
}

Any TypeValue::value() const
{
    return slot_value(*this, $_value.index);
}

} // namespace zelk
