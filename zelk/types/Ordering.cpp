/*
 * Describes the Ordering class and maps the sign of a number to one of its values.
 */
#include "zelk/types/Ordering.h"

#include "zelk/types/describe_enum.h"

namespace zelk {

Class<Ordering> const& Ordering::getClass()
{
    return describe_enum<Ordering>([](auto& type) { type.doc("Result type of a comparison."); });
}

Ordering Ordering::fromSign(int64_t number)
{
    // For -7 this is 0 - 1 = -1, LESS. The difference stays within -1 to 1, so UNORDERED never
    // results.
    return static_cast<Value>((number > 0) - (number < 0));
}

} // namespace zelk
