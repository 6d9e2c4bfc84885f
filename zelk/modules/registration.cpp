/*
 * Lists `Module` among the core classes, registers the builtins and defers two further classes to
 * CLASS-level init handlers.
 */
#include "zelk/modules/registration.h"

#include "zelk/modules/Module.h"
#include "zelk/modules/native_enums.h"

namespace zelk::internal {

void register_modules()
{
    list_core_class<Module>();
    register_builtins();
    add_init_handler(InitLevel::CLASS, [] { message_id_class(); });
    add_init_handler(InitLevel::CLASS, [] { warning_id_class(); });
}

} // namespace zelk::internal
