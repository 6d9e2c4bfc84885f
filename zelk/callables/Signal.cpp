#include "zelk/callables/Signal.h"

#include "zelk/callables/Multimethod.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

#include <span>

namespace zelk {

using namespace internal;

namespace {

using Slots = List<I_Callable<None>>;

/// What a signal without a signature of its own reports as its signature; it is never stored.
Signature const& default_signature()
{
    static auto const* const made = new Signature(Signature::fromString("( self: @Self, args...: Any )").unwrap());
    return *made;
}

/// The field's value if it reads as a Signature; none for anything else, an Error included.
Option<Signature> stored_signature(Any const& self)
{
    return Signature::cast(self.fieldValue(Signal::$_signature).unwrap_or(Any()));
}

/// The slot list, or the Error that says why the field does not hold one.
Result<Slots> slot_list(Any const& self)
{
    return result_cast_resolved<Slots>(self.fieldValue(Signal::$_slots));
}

/// What `slot_list(self).unwrap()` gives, with the handle moved along the way rather than counted at each step.
Slots readable_slot_list(Any const& self)
{
    return unchecked_cast<Slots>(
        unwrap_result(Slots::descriptor, result_cast(Slots::descriptor, self.fieldValue(Signal::$_slots))));
}

/// Whether a slot takes every argument of a call: one that can take as many or more, a variadic one (a multimethod
/// counts each overload's pack as one parameter, and so is trimmed) and one that cannot say how many it takes.
bool takes_all(I_Callable_Generic const& slot, size_t count, int32_t parameters)
{
    return parameters < 0 || static_cast<size_t>(parameters) >= count ||
           (slot.hasVariadicParameters() && !is_multimethod(slot));
}

/// The items of a list as they are now: those of a built-in list in one step under its lock.
any_vector snapshot(List_Generic const& list)
{
    if (auto const* sequence = sequence_object_of(list))
        return sequence->copy_and_load_items();
    return items_of(list.sliced(0));
}

/// The class's "call": every slot of a copy of the list, each with the arguments it takes. Slot results are dropped.
void call_slots(Signal const& self, I_Iterable_Generic const& args)
{
    auto const* given = sequence_object_of(args);
    any_vector const arguments = given ? given->copy_and_load_items() : snapshot(args.collect().unwrap());
    any_vector const slots = snapshot(readable_slot_list(self));
    // Each slot borrows a leading part of the same arguments.
    small_vector<Any const*, MAX_ARGUMENTS + 1> borrowed;
    for (Any const& argument : arguments)
        borrowed.push_back(&argument);
    for (Any const& item : slots) {
        auto const slot = borrow<I_Callable_Generic>(item);
        int32_t const parameters = slot->parameterCount();
        size_t const count = takes_all(*slot, arguments.size(), parameters) ? arguments.size() : parameters;
        call_value(item, {borrowed.data(), count});
    }
}

Result<None> connect_slot(Signal const& self, I_Callable<None> const& slot)
{
    return self.connect(slot);
}

/// "__init__": a signature, a signature text, which must parse, or None for no signature.
Result<None> initialize(Signal const& self, Union<Union<Signature, String>, None> const& signature)
{
    if (auto const text = String::cast(signature)) {
        auto const parsed = Signature::fromString(text.unwrap());
        if (parsed.is_error())
            return parsed.error();
        self.setFieldValue(Signal::$_signature, parsed);
    } else if (Signature::cast(signature)) {
        self.setFieldValue(Signal::$_signature, signature);
    }
    return None();
}

Integer parameter_count(Signal const& self)
{
    auto const signature = stored_signature(self);
    return Integer(signature ? signature.unwrap().parameterCount() : 0);
}

Boolean has_variadic_parameters(Signal const& self)
{
    auto const signature = stored_signature(self);
    return Boolean(signature && signature.unwrap().hasVariadicParameters());
}

Integer required_parameter_count(Signal const& self)
{
    auto const signature = stored_signature(self);
    return Integer(signature ? signature.unwrap().requiredParameterCount() : 0);
}

Type result_type(Signal const&)
{
    return None::getType();
}

Signature signature_or_default(Signal const& self)
{
    return stored_signature(self).unwrap_or(default_signature());
}

Signal constructed(std::initializer_list<Any> arguments)
{
    return result_cast<Signal>(call_with_values(Signal::getClass(), std::vector<Any>(arguments))).unwrap();
}

} // namespace

Class<Signal> const& Signal::getClass()
{
    return describe_once<Signal>([](class_builder& type) {
        type.extends<I_Signal>()
            .module("zelk")
            .doc("Signal represents callback with multiple targets.")
            .example_cpp("const Signal s;\ns.connect( []{ print( \"Hello!\" ); } );\ns();")
            .example_js("const s = zelk.Signal()\ns.connect( () => zelk.print('Hello!') )\ns()")
            .example_py("s = zelk.Signal()\ns.connect(lambda : zelk.print('Hello!'))\ns()")
            .override_methods<I_Callable_Generic>(method(I_Callable_Generic::$call, call_slots))
            .override_methods<I_Signal>(method(I_Signal::$connect, connect_slot, "self, slot")
                                            .example_cpp("s.connect( []{ print( \"Hello!\" ); } );")
                                            .example_js("s.connect( () => zelk.print('Hello!') )")
                                            .example_py("s.connect(lambda : zelk.print('Hello!'))"),
                                        method(I_Signal::$disconnect, &Signal::disconnect, "self, slot")
                                            .example_cpp("s.disconnect( slot );")
                                            .example_js_py("s.disconnect( slot )"),
                                        method(I_Signal::$disconnectAll, &Signal::disconnectAll, "self")
                                            .example_cpp("s.disconnectAll();")
                                            .example_js_py("s.disconnectAll()"))
            .methods(method(Any::$__init__, initialize, "self, signature")
                         .defaults(None())
                         .example_cpp("const Signal s;")
                         .example_js("const s = zelk.Signal( '(n: Integer)' )")
                         .example_py("s = zelk.Signal( '(n: Integer)' )"),
                     method($swap, &Signal::swap, "self, other").doc("Swaps slots between signals.."))
            .override_properties<I_Callable_Generic>(
                property(I_Callable_Generic::$$parameterCount, parameter_count),
                property(I_Callable_Generic::$$hasVariadicParameters, has_variadic_parameters),
                property(I_Callable_Generic::$$requiredParameterCount, required_parameter_count),
                property(I_Callable_Generic::$$resultType, result_type),
                property(I_Callable_Generic::$$signature, signature_or_default))
            .properties(property($$connectedSlots, &Signal::connectedSlots)
                            .doc("Connected to the signal slots.")
                            .example_cpp("s.connectedSlots();")
                            .example_js_py("s.connectedSlots"))
            .fields($_signature, $_slots);
    });
}

Signal::Signal() : Any(constructed({})) {}

Signal::Signal(Signature const& signature) : Any(constructed({signature})) {}

Result<None> Signal::connect(I_Callable<None> const& slot) const
{
    if (auto const signature = stored_signature(*this); signature && !signature.unwrap().matches(slot))
        return Error("The slot doesn't match to the signal's signature.");
    auto const slots = slot_list(*this);
    ZELK_TRY(slots);
    return slots.unwrap().append(slot);
}

Result<None> Signal::connect(Any const& target, meta_method<None> const& method) const
{
    meta_method_untyped const key = method;
    I_Callable<None> const slot = [target, key]() -> Result<None> {
        auto const result = call_method(target, key);
        if (result.is_error())
            return result.error();
        return None();
    };
    return connect(slot);
}

List<I_Callable<None>> Signal::connectedSlots() const noexcept
{
    auto const slots = slot_list(*this);
    return slots.has_value() ? slots.unwrap().sliced(0) : Slots();
}

bool Signal::disconnect(I_Callable<None> const& slot) const noexcept
{
    auto const slots = slot_list(*this);
    return slots.has_value() && slots.unwrap().removeOne(slot).unwrap_or(false).value();
}

void Signal::disconnectAll() const noexcept
{
    if (auto const slots = slot_list(*this); slots.has_value())
        slots.unwrap().clear();
}

void Signal::swap(Signal const& other) const
{
    Slots const mine = slot_list(*this).unwrap();
    Slots const theirs = slot_list(other).unwrap();
    if (object_of(mine) != object_of(theirs))
        mine.swap(theirs).unwrap();
}

} // namespace zelk
