/*
 * Describes the signal class and forwards the C++ members to the object's script methods by name.
 * Only "emit" has a body here, and it ends in the object's own "call" member. Connecting and
 * disconnecting are abstract, so the list of slots belongs to the class that implements them.
 */
#include "zelk/classes/I_Signal.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/call.h"
#include "zelk/values/Boolean.h"

namespace zelk {

using namespace internal;

namespace {

/// Hands the pack to the object's "call" member as a class's call does; what that answers, or its absence, is dropped.
void emit(I_Signal const& self, Ellipsis<Any> const& args)
{
    if (auto const call = method_of(self, I_Callable_Generic::$call))
        call_member(call.unwrap(), self, argument_array(as_argument(args)));
}

} // namespace

Class<I_Signal> const& I_Signal::getClass()
{
    return describe_once<I_Signal>([](class_builder& type) {
        // A signal is itself a callable without a result, which is the type `connect` takes, so
        // one signal can be connected as a slot of another.
        type.extends<I_Callable<None>>()
            .abstract()
            .doc("Base class for signals.")
            .methods(
                method($emit, emit, "( self: @Self, args...: Any )").doc("Emits the signal with the given arguments."))
            .methods_abstract(
                abstract_method($connect, "( self: @Self, slot: I_Callable )").doc("Connects the slot to the signal."),
                abstract_method($disconnect, "( self: @Self, slot: I_Callable ) -> Boolean")
                    .doc("Disconnects the slot from the signal."),
                abstract_method($disconnectAll, "( self: @Self )").doc("Disconnect all connected slots."));
    });
}

Result<None> I_Signal::connect(I_Callable<None> const& slot) const
{
    return call_meta_method($connect, *this, slot);
}

bool I_Signal::disconnect(I_Callable<None> const& slot) const
{
    // Both the Error and a plain "no" end as false, so a caller cannot tell a failed call from a
    // slot that was not connected.
    return call_meta_method($disconnect, *this, slot).unwrap_or(false).value();
}

void I_Signal::disconnectAll() const
{
    call_meta_method($disconnectAll, *this);
}

} // namespace zelk
