#include "zelk/classes/Field.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_instance.h"

namespace zelk {

using namespace internal;

Class<Field> const& Field::getClass()
{
    return describe_once<Field>([](class_builder& type) {
        type.extends<I_HasAnnotations, I_HasDoc, I_RuntimeOnly>()
            .finalized()
            .doc("Description of a field in a class.")
            .fields($_type, $_doc, $_persistent, $_local, $_versioned, $_indexed, $_initialValue, $_annotations,
                    $_initializer, $_fixedIndex);
    });
}

Field::Field() : Any(unsafe_create_instance(descriptor)) {}

} // namespace zelk
