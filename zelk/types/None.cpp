#include "zelk/types/None.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_walk.h"

namespace zelk {

using namespace internal;

Class<None> const& None::getClass()
{
    return describe_once<None>([](class_builder&) {});
}

bool is_none(Any const& value)
{
    return is_plain_none(unwrap(value));
}

} // namespace zelk
