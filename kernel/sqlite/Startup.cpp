#include "kernel/sqlite/Startup.h"

#include "XEB/publ/Sql/Hooks.h"
#include "kernel/sqlite/Database.h"

namespace kernel::sqlite {

void StartDatabases()
{
    // Every connection has a cache of its own, whether that is asked for or not.
    wsql::SetCreateDatabaseFunction(
        [](EStorageType storage, bool) -> smart_ptr<wsql::I_SqlDatabase> { return make_smart<Database>(storage); });
}

} // namespace kernel::sqlite
