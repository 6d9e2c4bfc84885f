#include "zelk/classes/I_Language.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Language> const& I_Language::getClass()
{
    return describe_once<I_Language>([](class_builder& type) {
        type.abstract().extends<I_HasName, I_Immutable, I_RuntimeOnly>().doc("Interface for programming languages.");
    });
}

} // namespace zelk
