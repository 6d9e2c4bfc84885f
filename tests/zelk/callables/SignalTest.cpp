/*
 * Exercises Signal, a callable that passes each call on to the slots connected to it. The slots
 * made by Calls append to one log, so a single string shows which of them ran, in what order and
 * with how many arguments. The tests follow a slot from the signature check on connecting, through
 * the cutting of arguments and the isolation of failures during a call, to disconnecting, and then
 * put swaps and connections under several threads. Some calls go through the class object or
 * call_method, which is the way a script reaches the same code.
 */
#include "zelk/callables/Signal.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/values/Integer.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// A slot that writes its name and the count of its arguments: "one:1".
struct Calls {
    // Slots write here through a captured this, so a Calls object must outlive the calls of its
    // slots and stay where it is. The string has no lock; the tests with threads count with
    // atomics instead.
    std::string log;

    I_Callable<None> none(char const* name)
    {
        // The lambda keeps only the pointer, so the text behind name must outlive the slot; the
        // tests pass string literals.
        return [this, name] { log += std::string(name) + ":0 "; };
    }
    I_Callable<None> one(char const* name)
    {
        return [this, name](Any const&) { log += std::string(name) + ":1 "; };
    }
    I_Callable<None> three(char const* name)
    {
        return [this, name](Any const&, Any const&, Any const&) { log += std::string(name) + ":3 "; };
    }
    I_Callable<None> pack(char const* name)
    {
        // A pack takes calls of differing lengths, so its count is read at run time, while the
        // other slots can write a fixed number.
        return [this, name](Ellipsis<Any> const& args) {
            log += std::string(name) + ":" + std::to_string(args.length()) + " ";
        };
    }
};

// Calls the class object as a constructor. The result stays an Any because a refused construction
// comes back as an error value, so callers cast it before use.
Any constructed(std::initializer_list<Any> arguments)
{
    return internal::call_with_values(Signal::getClass(), std::vector<Any>(arguments));
}

} // namespace

TEST(Signal, ChecksSlotsAgainstTheSignatureItWasMadeWith)
{
    Calls calls;
    Signal const open;
    EXPECT_TRUE(open.connect(calls.three("any")).has_value());
    EXPECT_EQ(open.signature().toString(), "( self: Self, args...: Any )");
    // The printed signature shows a pack, but the counts do not follow it: a signal made without a
    // signature reports zero parameters and no variadic part.
    EXPECT_EQ(open.parameterCount(), 0);
    EXPECT_EQ(open.requiredParameterCount(), 0);
    EXPECT_FALSE(open.hasVariadicParameters());
    EXPECT_EQ(open.resultType(), None::getType());

    auto const typed = Signal::cast(constructed({String("(n: Integer)")}));
    ASSERT_TRUE(typed);
    Signal const numbers = typed.unwrap();
    // One Integer parameter fits "(n: Integer)". The slot with three parameters would be short of
    // two arguments, so it is refused and the list stays at one slot.
    I_Callable<None> const takesInteger = [](Integer const&) {};
    EXPECT_TRUE(numbers.connect(takesInteger).has_value());
    EXPECT_EQ(error_message(numbers.connect(calls.three("three"))),
              "The slot doesn't match to the signal's signature.");
    EXPECT_EQ(numbers.connectedSlots().length(), 1);
    EXPECT_EQ(numbers.parameterCount(), 1);
    EXPECT_EQ(numbers.resultType(), None::getType());

    // A text that does not parse is refused at construction with the parser's Error, not taken for no signature.
    std::string const unparsed = error_message(Signature::fromString("(n: "));
    // Makes sure there is a real parser message to compare with; otherwise two "no error" texts
    // could match below.
    ASSERT_FALSE(unparsed.starts_with("no error"));
    EXPECT_EQ(error_message(constructed({String("(n: ")})), unparsed);
    // None in the signature's place is accepted as an argument, unlike a text that does not parse.
    EXPECT_TRUE(Signal::cast(constructed({None()})));
    EXPECT_TRUE(I_Signal::cast(numbers));
    EXPECT_TRUE(get_module("zelk").unwrap().findClass("Signal"));
}

TEST(Signal, GivesEachSlotTheArgumentsItTakes)
{
    Calls calls;
    Signal const signal;
    // Both overloads could take a single argument. The log entry "mm:1" shows that the multimethod
    // was handed one of the three arguments and chose the fixed overload; with all three, only the
    // pack could have run.
    Multimethod_Generic const overloads = Multimethod_Generic::make(List<Any>{calls.one("mm"), calls.pack("mmpack")});
    for (auto const& slot : {calls.none("none"), calls.one("one"), calls.three("three"), calls.pack("pack"),
                             internal::unchecked_cast<I_Callable<None>>(Any(overloads))})
        ASSERT_TRUE(signal.connect(slot).has_value());

    // Three arguments go out and each slot gets as many as it declares: none gets 0, one gets 1,
    // three and pack get 3. The log also fixes the order, which is that of connecting.
    EXPECT_TRUE(signal(1, 2, 3).has_value());
    EXPECT_EQ(calls.log, "none:0 one:1 three:3 pack:3 mm:1 ");

    // A slot that cannot say how many it takes gets them all: here a signal whose class reports -1.
    internal::class_builder uncounted("UncountedSignal");
    uncounted.extends(Signal::getClass())
        .override_properties<Signal>(
            property(I_Callable_Generic::$$parameterCount, [](Signal const&) { return Integer(-1); }));
    Signal const inner = Signal::cast(internal::call_with(uncounted.define().unwrap())).unwrap();
    ASSERT_EQ(inner.parameterCount(), -1);
    // The innermost slot is a pack, so a logged 3 proves that outer passed its arguments on uncut
    // and that inner did the same.
    inner.connect(calls.pack("inner"));
    Signal const outer;
    outer.connect(inner);
    calls.log.clear();
    outer(1, 2, 3);
    EXPECT_EQ(calls.log, "inner:3 ");

    // Fewer arguments than a slot takes: it gets them all, and its own arity decides.
    calls.log.clear();
    // The slot three needs three arguments and gets one, so its own call fails and leaves no entry
    // in the log, while the slots after it still run.
    signal(1);
    EXPECT_EQ(calls.log, "none:0 one:1 pack:1 mm:1 ");
}

TEST(Signal, AFailingSlotDoesNotStopTheOthers)
{
    Calls calls;
    Signal const signal;
    // One slot fails by returning an Error and the other by throwing. The call has to absorb both
    // kinds, go on to "last" and still report success.
    I_Callable<None> const fails = []() -> Result<None> { return Error("failed"); };
    I_Callable<None> const throws = [] { throw std::runtime_error("thrown"); };
    for (auto const& slot : {calls.none("first"), fails, throws, calls.none("last")})
        signal.connect(slot);
    EXPECT_TRUE(signal().has_value());
    EXPECT_EQ(calls.log, "first:0 last:0 ");

    Signal const empty;
    EXPECT_TRUE(empty(1, 2).has_value());
}

TEST(Signal, ASlotThatConnectsOrDisconnectsChangesTheNextCallOnly)
{
    Calls calls;
    Signal const signal;
    I_Callable<None> const later = calls.none("later");
    // The slot must disconnect itself, so its lambda needs a handle to its own callable. The
    // handle is made first with a placeholder and assigned afterwards, and the lambda captures the
    // pointer, because a copy of the handle taken at that point would still refer to the
    // placeholder.
    auto* self = new I_Callable<None>(calls.none("unused"));
    *self = [&signal, &calls, self, later] {
        calls.log += "self:0 ";
        signal.disconnect(*self);
        signal.connect(later);
    };
    signal.connect(*self);
    signal.connect(calls.none("after"));

    // This call runs over the slots as they were when it began, self and after. The slot later is
    // connected meanwhile and first runs in the second call, at the end of the list, where self is
    // gone.
    signal();
    EXPECT_EQ(calls.log, "self:0 after:0 ");
    calls.log.clear();
    signal();
    EXPECT_EQ(calls.log, "after:0 later:0 ");
    delete self;
}

TEST(Signal, ACallSeesTheListInItsFieldAndKeepsItsSlotsAliveOnlyWhileItRuns)
{
    Calls calls;
    Signal const signal;
    using Slots = List<I_Callable<None>>;

    // The field's list is the slot list: a slot appended to it directly, or a list put in its place, is called.
    Slots const own = result_cast<Slots>(signal.fieldValue(Signal::$_slots)).unwrap();
    own.append(calls.none("appended"));
    signal();
    EXPECT_EQ(calls.log, "appended:0 ");
    Slots const other;
    other.append(calls.none("other"));
    ASSERT_TRUE(signal.setFieldValue(Signal::$_slots, other).has_value());
    signal();
    // The log was not cleared in between, so the second call added only "other:0": the list that
    // was replaced is no longer read.
    EXPECT_EQ(calls.log, "appended:0 other:0 ");
    calls.log.clear();

    // A slot that only the list holds and that an earlier slot disconnects still runs in that call, and is
    // released when the call ends, with what it holds.
    auto token = std::make_shared<int>(1);
    // Tells when the slot's lambda is destroyed: after token.reset() the copy captured by the
    // lambda is the only owner left.
    std::weak_ptr<int> const watched = token;
    auto* later = new I_Callable<None>([&calls, token] { calls.log += "later:0 "; });
    token.reset();
    signal.disconnectAll();
    // Takes away both other owners before the second slot has its turn, the list entry through
    // disconnect and the test's handle through delete, so only the running call can still hold it.
    signal.connect([&signal, &later] {
        signal.disconnect(*later);
        delete later;
        later = nullptr;
    });
    signal.connect(*later);
    signal();
    EXPECT_EQ(calls.log, "later:0 ");
    EXPECT_TRUE(watched.expired());
}

TEST(Signal, ConnectionsAreCountedAndListedByCopy)
{
    Calls calls;
    Signal const signal;
    I_Callable<None> const slot = calls.none("twice");
    signal.connect(slot);
    signal.connect(slot);
    signal();
    EXPECT_EQ(calls.log, "twice:0 twice:0 ");

    // Two connections of one slot are two entries, and a disconnect removes one of them. A slot
    // that was never connected gives false and leaves the list alone.
    EXPECT_TRUE(signal.disconnect(slot));
    EXPECT_FALSE(signal.disconnect(calls.none("stranger")));
    EXPECT_EQ(signal.connectedSlots().length(), 1);

    List<I_Callable<None>> const listed = signal.connectedSlots();
    // The append goes to a copy and the signal still counts 1, in contrast to the list read from
    // the Signal::$_slots field, where an append connects a slot.
    listed.append(calls.none("appended"));
    EXPECT_EQ(signal.connectedSlots().length(), 1);

    signal.disconnectAll();
    EXPECT_EQ(signal.connectedSlots().length(), 0);
}

TEST(Signal, EmitCallAndTheInterfaceReachTheSlots)
{
    Calls calls;
    Signal const signal;
    I_Signal const& handle = signal;
    EXPECT_TRUE(handle.connect(calls.one("slot")).has_value());

    // Emits two arguments through the method and then one through the callable interface. The slot
    // takes one, so both ways log the same "slot:1".
    EXPECT_TRUE(call_method(signal, I_Signal::$emit, 1, 2).has_value());
    I_Callable_Generic const& callable = signal;
    callable(1);
    EXPECT_EQ(calls.log, "slot:1 slot:1 ");

    // The argument is untyped on this path, so a wrong kind is found only at run time, with a
    // message that names the expected interface.
    EXPECT_THAT(error_message(call_method(signal, I_Signal::$connect, Integer(1))), testing::HasSubstr("I_Callable"));
    EXPECT_FALSE(handle.disconnect(calls.none("stranger")));
    handle.disconnectAll();
    EXPECT_EQ(signal.connectedSlots().length(), 0);
}

TEST(Signal, ConnectsAMethodOfATarget)
{
    Calls calls;
    Signal const target;
    target.connect(calls.none("target"));
    Signal const signal;
    // The slot is target's disconnectAll bound to target. It reports no parameters, so signal(1,
    // 2) calls it without arguments and empties target's list.
    ASSERT_TRUE(signal.connect(target, I_Signal::$disconnectAll).has_value());

    I_Callable<None> const slot = signal.connectedSlots().at(0).unwrap();
    EXPECT_EQ(slot.parameterCount(), 0);
    signal(1, 2);
    EXPECT_EQ(target.connectedSlots().length(), 0);

    // Only that slot object disconnects it.
    EXPECT_TRUE(signal.disconnect(slot));
    EXPECT_EQ(signal.connectedSlots().length(), 0);
}

TEST(Signal, SwapsSlotsAndReportsARefusedList)
{
    Calls calls;
    Signal const a;
    Signal const b;
    a.connect(calls.none("a"));
    b.connect(calls.none("b"));
    a.swap(b);
    a();
    b();
    EXPECT_EQ(calls.log, "b:0 a:0 ");

    // A swap with itself changes nothing. That is why it also passes on the frozen list below,
    // where a swap with b has to write and throws.
    a.swap(a);
    EXPECT_EQ(a.connectedSlots().length(), 1);

    // Freezes the list object that the field holds, not the signal. connect hands the refusal back
    // as its result and the one slot stays connected.
    internal::object_of(a.fieldValue(Signal::$_slots).unwrap())->freeze();
    EXPECT_EQ(error_message(a.connect(calls.none("refused"))), error_message(Error::frozen()));
    EXPECT_EQ(a.connectedSlots().length(), 1);
    EXPECT_THROW(a.swap(b), Error);
    a.swap(a);

    // A computed field value that gives no slot list connects nothing, and says so where it can.
    Signal const broken;
    auto const& type = internal::object_as<internal::object_value_class>(Signal::getClass());
    // Writes a lazy value straight into the field, so the next read computes the integer 1 where a
    // list is expected. Each operation then answers in its own way: connect with an error,
    // disconnect with false, connectedSlots with an empty list, swap by throwing and the call with
    // an error result.
    internal::set_slot_value(broken, type.find_field(Signal::$_slots), lazy(Integer(1)));
    EXPECT_FALSE(error_message(broken.connect(calls.none("lost"))).starts_with("no error"));
    EXPECT_FALSE(broken.disconnect(calls.none("lost")));
    EXPECT_EQ(broken.connectedSlots().length(), 0);
    broken.disconnectAll();
    EXPECT_THROW(broken.swap(b), Error);
    EXPECT_TRUE(internal::is_error_result(broken()));
}

TEST(Signal, SwapsEmitsAndConnectionsRunTogether)
{
    std::atomic<int> called{0};
    I_Callable<None> const counts = [&called] { called.fetch_add(1, std::memory_order_relaxed); };
    I_Callable<None> const passing = [] {};
    Signal const a;
    Signal const b;
    a.connect(counts);
    b.connect(counts);
    b.connect(counts);
    ::test::run_together(4, [&](int worker) {
        for (int round = 0; round < 300; ++round) {
            switch (worker) {
            // Workers 0 and 1 swap the same pair in opposite order, the pattern that would
            // deadlock if each swap locked its left signal first and then waited for the right
            // one.
            case 0: a.swap(b); break;
            case 1: b.swap(a); break;
            case 2: a(), b(); break;
            // A swap may carry passing from a to b or back between the two calls, so this
            // disconnect can miss and leave entries over for the loop after the run.
            default: a.connect(passing), b.disconnect(passing); break;
            }
        }
    });
    // Connections may have moved between the two meanwhile, but none is lost or made twice.
    while (a.disconnect(passing) || b.disconnect(passing)) {
    }
    // One connection of counts in a and two in b make 3. Swaps only move them, so the sum holds
    // whichever signal they ended up in.
    EXPECT_EQ(a.connectedSlots().length() + b.connectedSlots().length(), 3);
    // Worker 2 calls both signals in 300 rounds, which is 600 calls, and whichever list a signal
    // holds at that moment has at least one counts slot.
    EXPECT_GE(called.load(), 600);
}

TEST(Signal, EachThreadDisconnectsItsOwnSlotWhileOthersDisconnectTheirs)
{
    // Another thread's slot that goes from before this thread's moves it down the list while it is compared.
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 400;
    std::atomic<int> calls[THREADS] = {};
    std::vector<I_Callable<None>> slots;
    for (auto& counter : calls)
        slots.push_back([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
    Signal const signal;
    std::atomic<int> refused{0};
    ::test::run_together(THREADS, [&](int worker) {
        for (int round = 0; round < ROUNDS; ++round) {
            // A worker connects and disconnects only its own slot, so the slot is surely in the
            // list when the disconnect looks for it; a false answer means that the search passed
            // it by.
            signal.connect(slots[worker]);
            if (!signal.disconnect(slots[worker]))
                refused.fetch_add(1, std::memory_order_relaxed);
        }
    });
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(signal.connectedSlots().length(), 0);
    for (auto& counter : calls)
        counter = 0;
    // Nothing has called the signal before this, and a connection left behind would now raise its
    // worker's counter above 0.
    signal();
    for (int worker = 0; worker < THREADS; ++worker)
        EXPECT_EQ(calls[worker].load(), 0) << worker;
}

TEST(Signal, KeepsItsAnnotationsInItsField)
{
    Signal const signal;
    I_HasAnnotations const annotated = I_HasAnnotations::cast(signal).unwrap();
    // The property already reads as an empty map before the first annotation, and one set through
    // the interface shows up in the same property.
    EXPECT_EQ(HashMap_Generic::cast(signal.propertyValue("annotations")).unwrap().size(), 0u);
    annotated.setAnnotation("colour", String("red"));
    EXPECT_EQ(annotated.annotationValue("colour").unwrap(), String("red"));
    EXPECT_EQ(HashMap_Generic::cast(signal.propertyValue("annotations")).unwrap().size(), 1u);
}
