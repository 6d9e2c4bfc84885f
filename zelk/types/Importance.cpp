/*
 * Describes the class of the importance levels through describe_enum, adding only its doc text.
 */
#include "zelk/types/Importance.h"

#include "zelk/types/describe_enum.h"

namespace zelk {

Class<Importance> const& Importance::getClass()
{
    return describe_enum<Importance>([](auto& type) {
        type.doc("Defines importance levels for various entities such as properties, methods, etc.");
    });
}

} // namespace zelk
