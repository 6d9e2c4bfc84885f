/*
 * Makes the named placeholder that stands in a mask for a type given later. The constructor and
 * `__init__` share make_variable, which fills the slot that name() and the `name` property read.
 * Unlike TypeValue, it registers no `__compare__`; adding one based on the name would make
 * variables with equal names equal.
 */
#include "zelk/types/TypeVariable.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

Any make_variable(String const& name)
{
    Any variable = unsafe_create_instance(TypeVariable::descriptor);
    set_slot_value(variable, TypeVariable::$_name.index, name);
    return variable;
}

} // namespace

Class<TypeVariable> const& TypeVariable::getClass()
{
    return describe_once<TypeVariable>([](class_builder& type) {
        type.extends<I_HasName>()
            .finalized()
            .doc("Placeholder for a type that can be specified later..")
            .example_cpp("const auto c = Generic_Generic::cast( I_Set_Generic::getClass() ).unwrap()"
                         ".instantiate( Type( TypeVariable( \"T\" ) ) );")
            .example_js_py("zelk.I_Set( zelk.Type( zelk.TypeVariable( 'T' ) ) )")
            .methods(method(Any::$__init__, make_variable, "name").independent())
            .override_properties<I_HasName>(property($$name).reads($_name))
            .fields_persistent($_name);
    });
}

TypeVariable::TypeVariable(String const& name) : Any(make_variable(name)) {}

String TypeVariable::name() const
{
    // A slot that holds no String gives an empty name, not an error.
    return String::cast(slot_value(*this, $_name.index)).unwrap_or({});
}

} // namespace zelk
