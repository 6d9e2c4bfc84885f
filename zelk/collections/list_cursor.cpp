/*
 * Reads the current item of a walk as a given handle class, casting only an item that the class
 * does not hold as it is.
 */
#include "zelk/collections/list_cursor.h"

#include "zelk/objects/type_descriptor.h"

namespace zelk::internal {

Any list_cursor::current_as(type_descriptor const& handle) const
{
    Any const& item = **this;
    if (holds(handle, item))
        return item;
    Any found;
    try_cast(handle, item, found);
    return found;
}

} // namespace zelk::internal
