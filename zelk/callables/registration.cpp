#include "zelk/modules/registration.h"

#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signal.h"
#include "zelk/callables/Signature.h"
#include "zelk/internal/object_value_class.h"

namespace zelk::internal {

void register_callables()
{
    queue_core_class<ConstantCallable_Generic>();
    queue_core_class<CppCallable_Generic>();
    queue_core_class<Ellipsis_Generic>();
    queue_core_class<I_Callable_Generic>();
    queue_core_class<Multimethod_Generic>();
    queue_core_class<Parameter>();
    queue_core_class<Signal>();
    queue_core_class<Signature>();
    queue_core_class<Signature::Format>();
    // The classes of the library that extend it are described by now; no other class may.
    add_init_handler(InitLevel::MODULE_PROPERTY,
                     [] { class_of_handle(CppCallable_Generic::descriptor).set_finalized_unsafe(true); });
}

} // namespace zelk::internal
