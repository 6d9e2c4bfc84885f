#include "zelk/classes/I_HasDoc.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_HasDoc> const& I_HasDoc::getClass()
{
    return describe_once<I_HasDoc>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
