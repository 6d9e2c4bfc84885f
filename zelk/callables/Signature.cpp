#include "zelk/callables/Signature.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<Signature> const& Signature::getClass()
{
    return describe_once<Signature>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_RuntimeOnly>().fields("_parameters", "_defaults", "_resultType",
                                                                       "_parameterTypes");
    });
}

} // namespace zelk
