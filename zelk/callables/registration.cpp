/*
 * Enters the handle classes of callables among the core classes, in alphabetical order.
 * `Ellipsis_Generic` and `Signature::Format` are queued where the others are listed, and the
 * nested `Format` needs its own entry beside that of `Signature`.
 */
#include "zelk/modules/registration.h"

#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signal.h"
#include "zelk/callables/Signature.h"

namespace zelk::internal {

void register_callables()
{
    list_core_class<ConstantCallable_Generic>();
    list_core_class<CppCallable_Generic>();
    queue_core_class<Ellipsis_Generic>();
    list_core_class<I_Callable_Generic>();
    list_core_class<Multimethod_Generic>();
    list_core_class<Parameter>();
    list_core_class<Signal>();
    list_core_class<Signature>();
    queue_core_class<Signature::Format>();
}

} // namespace zelk::internal
