/*
 * These tests register watchers on objects, send messages and compare the text lines that the
 * watchers wrote down. They begin with plain watch, unwatch and notify, go on to hooks and class
 * watchers, and end with subscriptions and forwarders, whose registration lasts as long as the
 * returned callable is held. Much depends on lifetimes: scopes and assignments of an empty value
 * decide when a target, a receiver or a handler dies. Messages appear as their numbers, such as 7
 * for RESET, 6 for REMOVE and 1 for the end of an object.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/core/watching.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_weak_ref.h"

using namespace zelk;
using namespace zelk::test;
using testing::ElementsAre;

namespace {

/// Watchers of every arity that write down what they receive.
struct Log {
    std::vector<std::string> lines;

    I_Callable<None> none()
    {
        // The watchers capture the log by pointer, so the log must outlive the last message sent
        // to them.
        return I_Callable<None>([this] { lines.push_back("()"); });
    }
    I_Callable<None> id()
    {
        return I_Callable<None>([this](int64_t message) { lines.push_back(std::to_string(message)); });
    }
    I_Callable<None> both()
    {
        return I_Callable<None>([this](int64_t message, Any const& value) {
            lines.push_back(std::to_string(message) + " " + display(value).toStdString());
        });
    }
    // Taking the lines also empties the log, so an expectation sees only what arrived since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

Any fresh_object()
{
    return List<Integer>{};
}

} // namespace

TEST(Watching, WatchersTakeAsManyArgumentsAsTheyHave)
{
    Log log;
    Any const object = fresh_object();
    // The handlers have zero, one and two parameters, and one notification calls them in the order
    // of registration, with as many arguments as they accept.
    for (auto const& handler : {log.none(), log.id(), log.both()})
        EXPECT_FALSE(watch(object, handler).is_error());
    notify(object, MessageId::USER_NOTICE, "hello");
    EXPECT_THAT(log.take(), ElementsAre("()", "255", "255 'hello'"));

    auto const three = I_Callable<None>([](int64_t, Any const&, Any const&) {});
    EXPECT_EQ(error_message(watch(object, three)),
              String("The function must has up to two parameters - id and value: {}.").arg(three).toStdString());
    EXPECT_EQ(error_message(watch(None(), log.id())), "Unable to watch the 'None' object.");
    EXPECT_FALSE(unwatch(None(), log.id()));
}

TEST(Watching, EachRegistrationIsRemovedOnceAndOnlyByTheSameHandler)
{
    Log log;
    Any const object = fresh_object();
    // The handler is kept in a variable because removal goes by identity: a second call of id()
    // makes another callable, which unwatch does not recognise.
    auto const handler = log.id();
    watch(object, handler).unwrap();
    watch(object, handler).unwrap();
    notify(object, MessageId::RESET);
    EXPECT_THAT(log.take(), ElementsAre("7", "7"));

    EXPECT_FALSE(unwatch(object, log.id()));
    // Two registrations of one handler are two entries, so two removals succeed and the third
    // finds nothing.
    EXPECT_TRUE(unwatch(object, handler));
    EXPECT_TRUE(unwatch(object, handler));
    EXPECT_FALSE(unwatch(object, handler));
    notify(object, MessageId::RESET);
    EXPECT_TRUE(log.take().empty());
}

TEST(Watching, AWatcherMayUnwatchItselfWhileTheMessageIsDelivered)
{
    Log log;
    Any const object = fresh_object();
    // The pointer needs a callable to hold before the real handler can capture a weak reference to
    // it, so it starts with a placeholder. A strong capture would make the handler own itself and
    // never be released.
    auto self = std::make_shared<I_Callable<None>>(log.none());
    *self = I_Callable<None>([&log, &object, weak = std::weak_ptr(self)](int64_t message) {
        log.lines.push_back("leaving " + std::to_string(message));
        // The registration goes away in the middle of delivery. The watcher after it must still
        // get the 7, and only that one is left for the 6.
        unwatch(object, *weak.lock());
    });
    watch(object, *self).unwrap();
    watch(object, log.id()).unwrap();
    notify(object, MessageId::RESET);
    notify(object, MessageId::REMOVE);
    EXPECT_THAT(log.take(), ElementsAre("leaving 7", "7", "6"));
}

TEST(Watching, LooksThroughComputedValuesAndWeakReferences)
{
    Log log;
    Any const object = fresh_object();
    Any const computed = lazy(object);
    // The registration lands on the object that the computed value yields, so messages sent to
    // either of them arrive, and the computed value itself has no watchers.
    watch(computed, log.id()).unwrap();
    notify(object, MessageId::RESET);
    notify(computed, MessageId::REMOVE);
    EXPECT_THAT(log.take(), ElementsAre("7", "6"));
    EXPECT_FALSE(internal::object_of(computed)->has_watchers());

    Any dead;
    {
        Any const gone = fresh_object();
        // The block ends the only strong reference, so the weak one is dead from here on and
        // behaves like None: notify does nothing, watch gives an error and unwatch answers false.
        dead = internal::make_weak_ref(gone);
    }
    notify(dead, MessageId::RESET);
    EXPECT_EQ(error_message(watch(dead, log.id())), "Unable to watch the 'None' object.");
    EXPECT_FALSE(unwatch(dead, log.id()));
}

TEST(Watching, ANotifyHookTakesThePlaceOfTheWatchersButNotOfRawNotify)
{
    Log log;
    std::vector<std::string> hooked;
    auto const type =
        class_builder("Hooked")
            .methods(method("__notifyWatchers__", [&](Any const&, int64_t message,
                                                      Any const&) { hooked.push_back(std::to_string(message)); }))
            .define()
            .unwrap();
    Any const instance = type();
    watch(instance, log.id()).unwrap();

    notify(instance, MessageId::RESET);
    EXPECT_THAT(hooked, ElementsAre("7"));
    EXPECT_TRUE(log.take().empty());
    // The raw form goes past the hook and straight to the registered watchers, so the hook's list
    // stays as it was.
    raw_notify(instance, MessageId::REMOVE);
    EXPECT_THAT(hooked, ElementsAre("7"));
    EXPECT_THAT(log.take(), ElementsAre("6"));

    // Blocking silences the watchers, even for the raw form, but notify still calls the hook,
    // which adds the 2 of FIELD_CHANGED.
    internal::object_of(instance)->set_notifications_blocked(true);
    notify(instance, MessageId::FIELD_CHANGED);
    raw_notify(instance, MessageId::FIELD_CHANGED);
    EXPECT_THAT(hooked, ElementsAre("7", "2"));
    EXPECT_TRUE(log.take().empty());
}

TEST(Watching, ClassWatchersHearOfInstancesAndOfTheClassItself)
{
    std::vector<std::string> heard;
    auto const type = class_builder("Observed")
                          .watcher([&](Any const& instance, int64_t message, Any const& value) {
                              // The suffix tells the two sources apart: a message about an
                              // instance brings that instance, while one about the class itself
                              // brings none.
                              heard.push_back(std::to_string(message) + " " + display(value).toStdString() +
                                              (internal::object_of(instance) && !is_none(instance) ? " of one" : ""));
                          })
                          .define()
                          .unwrap();
    Any const instance = type();
    property_changed(instance, meta_property_untyped("shade"));
    independent_method_changed(type, meta_method_untyped("make"));
    // Blocking one instance drops its field change, but the class's own message that follows is
    // still heard. So three lines are expected from four changes.
    internal::object_of(instance)->set_notifications_blocked(true);
    field_changed(instance, meta_field_untyped("_hidden"));
    independent_property_changed(type, meta_property_untyped("count"));
    EXPECT_THAT(heard, ElementsAre("5 'shade' of one", "4 'make'", "5 'count'"));
}

TEST(Watching, ASubscriptionDetachesFromWhatItWatchedWhenItGoes)
{
    Log log;
    Any const object = fresh_object();
    {
        // The returned callable owns the registration, and the end of this block removes it from
        // the object.
        I_Callable<None> const subscription = subscribe(object, log.id());
        notify(object, MessageId::RESET);
        EXPECT_THAT(log.take(), ElementsAre("7"));
        // A subscription can also be called directly. It passes the message on to the handler,
        // which here takes the number alone.
        subscription(static_cast<int64_t>(MessageId::REMOVE), None());
        EXPECT_THAT(log.take(), ElementsAre("6"));
    }
    notify(object, MessageId::RESET);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(internal::object_of(object)->has_watchers());

    // A subscription of a computed value is one of its outcome, which is not asked for again.
    int evaluations = 0;
    // The counter shows how often the value is worked out: once for subscribing, and not again
    // when the subscription detaches from the object it found.
    Any const computed = Computed_Generic::createInstance(Any::getType(), [&] {
        ++evaluations;
        return object;
    });
    {
        I_Callable<None> const subscription = subscribe(computed, log.id());
        EXPECT_TRUE(internal::object_of(object)->has_watchers());
    }
    EXPECT_EQ(evaluations, 1);
    EXPECT_FALSE(internal::object_of(object)->has_watchers());

    // One whose object went first detaches nothing; a failed watch still gives a subscription.
    I_Callable<None> outlived = [&] {
        Any const gone = fresh_object();
        return subscribe(gone, log.id());
    }();
    // Assigning releases the previous subscription, whose object died when the lambda returned, so
    // there is nothing left to detach from. The new one comes from None, which cannot be watched,
    // yet a callable object is returned all the same.
    outlived = subscribe(None(), log.id());
    EXPECT_TRUE(internal::object_of(outlived) != nullptr);
}

TEST(Watching, AForwardingWatcherTellsItsReceiverWhileThatLives)
{
    Log log;
    Any receiver = fresh_object();
    EXPECT_FALSE(watch(receiver, log.both()).is_error());
    Any const target = fresh_object();
    // The forwarder watches the target and repeats what it hears to the receiver's watchers.
    // Calling it by hand has the same effect, as the second expected line shows.
    I_Callable<None> const forwarder = forward_changes(target, receiver);
    notify(target, MessageId::USER_NOTICE, "hello");
    forwarder(static_cast<int64_t>(MessageId::REMOVE), "called");
    EXPECT_THAT(log.take(), ElementsAre("255 'hello'", "6 'called'"));
    // The end of a target reaches a receiver that lives, while the forwarder is held.
    {
        Any outlived;
        {
            Any const dying = fresh_object();
            // The forwarder is stored outside the inner block, so it is still held when the target
            // dies and can report message 1 to the receiver.
            outlived = forward_changes(dying, receiver);
        }
        EXPECT_THAT(log.take(), ElementsAre("1 none"));
    }

    // The receiver is held weakly; then the target lets the watcher go at its next message.
    receiver = {};
    // This line is the receiver's own end, told to its own watcher; the target has sent nothing.
    EXPECT_THAT(log.take(), ElementsAre("1 none"));
    // The death of the receiver does not touch the target's list. The stale entry is dropped while
    // the next message is delivered, so has_watchers changes only after the notify below.
    EXPECT_TRUE(internal::object_of(target)->has_watchers());
    notify(target, MessageId::USER_NOTICE);
    EXPECT_FALSE(internal::object_of(target)->has_watchers());
    EXPECT_TRUE(log.take().empty());
}

TEST(Watching, TheEndOfATargetReachesEachWatcherThatTellsSomebodyBesideForwardersToAReceiverThatHasDied)
{
    enum class plain { BEFORE, AFTER, NONE };
    // The plain watcher is registered before the two forwarders, after them or not at all, so its
    // place in the list varies against entries that have nobody left to tell.
    for (plain const where : {plain::BEFORE, plain::AFTER, plain::NONE}) {
        Log log;
        Log heard;
        Any target = fresh_object();
        Any receiver = fresh_object();
        EXPECT_FALSE(watch(receiver, heard.both()).is_error());
        if (where == plain::BEFORE) {
            EXPECT_FALSE(watch(target, log.both()).is_error());
        }
        // Both forwarders are held until the end of the iteration, so they are still registered
        // when the target dies.
        I_Callable<None> const forwarders[] = {forward_changes(target, receiver), forward_changes(target, receiver)};
        if (where == plain::AFTER) {
            EXPECT_FALSE(watch(target, log.both()).is_error());
        }

        // The receiver has to go first. Its own end is taken out of the log here, so any line
        // found there later would have come through a dead receiver.
        receiver = {};
        EXPECT_THAT(heard.take(), ElementsAre("1 none"));
        // The end of the target must get past both stale forwarders to the plain watcher, which
        // hears it exactly once.
        target = {};
        EXPECT_EQ(log.take(), where == plain::NONE ? std::vector<std::string>{} : std::vector<std::string>{"1 none"})
            << static_cast<int>(where);
        EXPECT_TRUE(heard.take().empty());
    }
}

TEST(Watching, AForwardingWatcherWatchesWhileItIsHeldAndItsCopyOnceMore)
{
    Log log;
    Any const receiver = fresh_object();
    EXPECT_FALSE(watch(receiver, log.id()).is_error());
    Any const target = fresh_object();
    auto const* watchers = internal::object_of(target);

    // Nothing but its holders keeps it: the last release leaves the target at once.
    forward_changes(target, receiver);
    EXPECT_FALSE(watchers->has_watchers());
    notify(target, MessageId::USER_NOTICE);
    EXPECT_TRUE(log.take().empty());

    I_Callable<None> const forwarder = forward_changes(target, receiver);
    {
        auto const& original = internal::object_as<internal::object_value_callable>(forwarder);
        // Cloning registers the copy on the target too, so one notification reaches the receiver
        // twice until the copy goes at the end of the block.
        Any const copy = original.clone();
        ASSERT_TRUE(internal::object_of(copy) && internal::object_of(copy) != &original);
        // The copy is a different object but counts as the same callable. Removal by sameness
        // alone could therefore take the wrong entry, which is why the counts of two and then one
        // are compared.
        EXPECT_TRUE(original.is_same(internal::object_as<internal::object_value_callable>(copy)));
        notify(target, MessageId::USER_NOTICE);
        EXPECT_THAT(log.take(), ElementsAre("255", "255"));
        EXPECT_EQ(watchers->watchers().size(), 2u);
    }
    // Each copy takes away the one registration that it made.
    notify(target, MessageId::USER_NOTICE);
    EXPECT_THAT(log.take(), ElementsAre("255"));
    EXPECT_EQ(watchers->watchers().size(), 1u);
}

TEST(Watching, ScriptsReachTheFourFunctions)
{
    Log log;
    Any const object = fresh_object();
    auto const core = get_module(internal::CORE_MODULE).unwrap();
    // The functions are looked up by name in the core module, as a script would reach them, and
    // are then called with untyped arguments.
    auto const function = [&](char const* name) { return core.findCallable(name).unwrap(); };
    EXPECT_FALSE(is<Error>(function("watch")(object, log.both())));
    // The value may be left out, and the watcher then receives none. A message is also accepted as
    // a bare number, such as the 13 below.
    function("notify")(object, 255);
    function("notify")(object, 13, "item");
    EXPECT_THAT(log.take(), ElementsAre("255 none", "13 'item'"));
    // A handler that is not callable gives an error object as the result of the call instead of an
    // exception.
    EXPECT_TRUE(is<BadArgument>(function("watch")(object, 5)));
    // This is a newly made handler and not the one registered above, so nothing is removed and the
    // answer is false.
    EXPECT_EQ(function("unwatch")(object, log.both()), false);
    Any const subscription = function("subscribe")(object, log.id());
    EXPECT_TRUE(I_Callable_Generic::cast(subscription).has_value());
}
