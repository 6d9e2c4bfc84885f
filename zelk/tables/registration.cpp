#include "zelk/modules/registration.h"

#include "zelk/tables/Column.h"

namespace zelk::internal {

void register_tables()
{
    queue_core_class<Column>();
}

} // namespace zelk::internal
