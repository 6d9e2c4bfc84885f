#include "zelk/modules/globals.h"

#include "zelk/collections/HashMap.h"
#include "zelk/values/String.h"

namespace zelk {

HashMap<String, Any> const& globals()
{
    // Never destroyed, so that code that runs while the process ends still finds it.
    static auto const* const table = new HashMap<String, Any>();
    return *table;
}

} // namespace zelk
