/*
 * Describes a marker class to the runtime: a doc text and a secondary importance, with no methods,
 * properties or fields of its own.
 */
#include "zelk/classes/I_RuntimeOnly.h"

#include "zelk/classes/describe.h"
#include "zelk/types/Importance.h"

namespace zelk {

Class<I_RuntimeOnly> const& I_RuntimeOnly::getClass()
{
    return describe_once<I_RuntimeOnly>([](class_builder& type) {
        type.doc("Base class for objects that must not to be saved into a storage.\n"
                 "For example, that can be wrapper around of native pointer.")
            .importance(Importance::SECONDARY);
    });
}

} // namespace zelk
