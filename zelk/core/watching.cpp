/*
 * Routes change messages from an object to its watchers, and attaches and detaches those watchers.
 * Functions that take a target as a handle resolve it with watched_object, except
 * subscribe_itself; a message then goes on to deliver, a plain registration to watch_object.
 * object_value_watcher is the callable behind subscriptions and forwarders: its _form decides what
 * a call does, and its references to target and receiver are weak, so it keeps neither alive.
 * Changes to members of a class itself go round deliver, straight to the watchers of the class.
 */
#include "zelk/core/watching.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_watcher.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/watchers.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

namespace {

/// The object that `value` stands for, or an empty handle for None and a dead reference.
Any watched_object(Any const& value)
{
    // A direct value is returned as it is; only an indirect one pays for unwrap, which may run the
    // code of a computed value.
    if (!object_walk::is_indirect(value)) [[likely]]
        return is_plain_none(value) ? Any() : value;
    // A computed value may itself give None, so the result is tested again. Callers then need one
    // check, object_of, for every way of having no object.
    Any object = unwrap(value);
    return is_plain_none(object) ? Any() : object;
}

/// `watch` of an object that `watched_object` gave.
Result<None> watch_object(Any const& object, I_Callable<None> handler)
{
    // Both None and a dead reference arrive here as an empty handle, which must not reach the
    // dereference below.
    if (!object_of(object))
        return Error("Unable to watch the 'None' object.");
    // A handler with 0, 1 or 2 parameters passes. One with 3 is refused now, at registration, not
    // at the first message.
    if (handler.parameterCount() > 2)
        return Error(String("The function must has up to two parameters - id and value: {}.").arg(handler));
    object_of(object)->watch(std::move(handler));
    return None();
}

// The common path of notify and raw_notify, which differ only in toHook.
void deliver(Any const& object, MessageId message, Any const& value, bool toHook)
{
    Any const target = watched_object(object);
    if (!object_of(target))
        return;
    // The hook takes the place of the watchers, hence the return after the call. A hook passes the
    // message on with raw_notify, which comes back here with toHook false; with true it would call
    // itself without end.
    if (toHook) {
        if (auto const* hook = magic_of(target, Magic::NOTIFY_WATCHERS)) {
            call_with(*hook, target, message_value(message), value);
            return;
        }
    }
    object_of(target)->notify(message, value);
}

// An instantiation keeps no say here: when the class has a parent generic, the watchers of that
// generic are told, otherwise those of the class itself.
void tell_class_watchers(Class_Generic const& type, MessageId message, member_key member)
{
    auto const* described = &object_as<object_value_class>(type);
    if (auto const* generic = described->parent_generic())
        described = generic;
    notify_class_watchers(described->members().static_watchers, None(), message_value(message), member.name());
}

} // namespace

void notify(Any const& object, MessageId message, Any const& value)
{
    deliver(object, message, value, true);
}

void raw_notify(Any const& object, MessageId message, Any const& value)
{
    deliver(object, message, value, false);
}

void field_changed(Any const& object, meta_field_untyped field)
{
    // Goes through notify, not raw_notify, so that a class with a hook sees changes of its members
    // too.
    notify(object, MessageId::FIELD_CHANGED, field.name());
}

void method_changed(Any const& object, meta_method_untyped method)
{
    notify(object, MessageId::METHOD_CHANGED, method.name());
}

void property_changed(Any const& object, meta_property_untyped property)
{
    notify(object, MessageId::PROPERTY_CHANGED, property.name());
}

void independent_method_changed(Class_Generic const& type, meta_method_untyped method)
{
    tell_class_watchers(type, MessageId::METHOD_CHANGED, method);
}

void independent_property_changed(Class_Generic const& type, meta_property_untyped property)
{
    tell_class_watchers(type, MessageId::PROPERTY_CHANGED, property);
}

Result<None> watch(Any const& target, I_Callable<None> handler)
{
    // The target is resolved once. The handler stays with the object that a computed value gives
    // now, even if it later gives another.
    return watch_object(watched_object(target), std::move(handler));
}

bool unwatch(Any const& target, I_Callable<None> const& handler)
{
    // The target is resolved afresh, so the handler is looked for on the object that the target
    // stands for at this moment.
    Any const object = watched_object(target);
    return object_of(object) && object_of(object)->unwatch(handler);
}

I_Callable<None> subscribe(Any const& target, I_Callable<None> handler)
{
    return subscribe_itself(watched_object(target), std::move(handler));
}

I_Callable<None> internal::subscribe_itself(Any const& object, I_Callable<None> handler)
{
    // The handler is copied into the subscription before it is moved into the registration, so
    // this line must stay first. The target holds the handler, not the subscription, which is why
    // releasing the subscription can end the watch.
    Any subscription = adopt(new object_value_watcher(handler, object));
    [[maybe_unused]] auto const watched = watch_object(object, std::move(handler));
    return unchecked_cast<I_Callable<None>>(std::move(subscription));
}

I_Callable<None> forward_changes(Any const& target, Any const& receiver)
{
    Any const object = watched_object(target);
    // The plain pointer serves the weak registration below and is valid only while owned lives.
    auto* forwarder = new object_value_watcher(object_value_watcher::forwarding_t{}, object, receiver);
    auto owned = adopt<I_Callable<None>>(forwarder);
    // The registration does not keep the forwarder: its own holders do, and its last release takes it away.
    if (object_of(object))
        object_of(object)->watch_weakly(*forwarder, object_of(receiver));
    return owned;
}

namespace internal {

// Works on the objects themselves: there is no None to test and no computed value to look through.
Any forward_changes_unshared(object_value& target, object_value& receiver)
{
    auto* forwarder = new object_value_watcher(object_value_watcher::forwarding_t{}, object_value_watcher::unshared_t{},
                                               target, receiver);
    Any owned = adopt(forwarder);
    target.watch_weakly_unshared(*forwarder, &receiver);
    return owned;
}

// Here the target holds the forwarder, in contrast to forward_changes, so there is no answer to
// keep and the forwarding lasts as long as the registration.
void attach_forwarder(Any const& target, Any const& receiver)
{
    if (Any const object = watched_object(target); object_of(object))
        object_of(object)->watch(adopt(new object_value_watcher(object_value_watcher::held_t{}, receiver)),
                                 object_of(receiver));
}

void attach_forwarder_unshared(object_value& target, object_value& receiver)
{
    target.watch_unshared(
        adopt(new object_value_watcher(object_value_watcher::held_t{}, object_value_watcher::unshared_t{}, receiver)),
        &receiver);
}

object_value_watcher::object_value_watcher(Any handler, Any const& target)
    : _handler(std::move(handler)), _target(object_of(target))
{}

// No handler is set: a forwarder acts through _receiver, and detach knows it by its own address.
object_value_watcher::object_value_watcher(forwarding_t, Any const& target, Any const& receiver)
    : _target(object_of(target)), _receiver(object_of(receiver)), _form(form::FORWARDER)
{}

object_value_watcher::object_value_watcher(held_t, Any const& receiver)
    : _receiver(object_of(receiver)), _form(form::HELD_FORWARDER)
{}

object_value_watcher::object_value_watcher(forwarding_t, unshared_t, object_value& target, object_value& receiver)
    : _target(weak_object::unshared_t{}, target), _receiver(weak_object::unshared_t{}, receiver), _form(form::FORWARDER)
{}

object_value_watcher::object_value_watcher(held_t, unshared_t, object_value& receiver)
    : _receiver(weak_object::unshared_t{}, receiver), _form(form::HELD_FORWARDER)
{}

Any object_value_watcher::call(Arguments arguments) const
{
    // Missing arguments become empty values, so a call with none or one does not read past the
    // end.
    Any const message = arguments.size() > 0 ? arguments[0] : Any();
    Any const value = arguments.size() > 1 ? arguments[1] : Any();
    if (_form == form::SUBSCRIPTION) {
        // A subscription that is called directly hands the arguments to its one handler, whatever
        // the message is.
        notify_watchers({&_handler, 1}, message, value);
        return None();
    }
    // Forwarders turn the message into a MessageId, so one that is no Integer is ignored.
    auto const id = Integer::cast(message);
    if (!id)
        return None();
    if (_form == form::HELD_FORWARDER) {
        // A reset that comes back marked is not sent again, so that a reset never travels to and fro.
        bool const reset = id.unwrap().value() == static_cast<int64_t>(MessageId::RESET);
        // Take two objects that forward to each other this way. A reset of the first, with no
        // value, reaches the second with the value true; the second's forwarder finds a value
        // there and stops. Any reset that carries an object counts as marked.
        if (reset && object_of(value))
            return None();
        // Left in place once the receiver has died, it tells nobody, which a dying target sees.
        Any const receiver = _receiver.resolve();
        if (!object_of(receiver))
            return None();
        // A reset that gets this far has no value, so the mark replaces nothing.
        if (reset)
            zelk::notify(receiver, MessageId::RESET, true);
        else
            zelk::notify(receiver, static_cast<MessageId>(id.unwrap().value()), value);
        return None();
    }
    // The resolved handle keeps the receiver alive until notify returns.
    if (Any const receiver = _receiver.resolve(); object_of(receiver)) {
        zelk::notify(receiver, static_cast<MessageId>(id.unwrap().value()), value);
    } else if (id.unwrap().value() != static_cast<int64_t>(MessageId::DESTROYING)) {
        // A target that outlives the receiver keeps no watcher that tells nobody. One that is dying is left alone.
        if (Any const target = _target.resolve(); object_of(target))
            object_of(target)->unwatch(share(this));
    }
    return None();
}

Type object_value_watcher::result_type() const
{
    return None::getType();
}

any_vector object_value_watcher::generate_signature(any_vector* names) const
{
    // Names go to the parameters alone, so there are two of them beside three types, the first of
    // which is the result's.
    if (names) {
        names->push_back(String("id"));
        names->push_back(String("value"));
    }
    return {None::getType(), Integer::getType(), Any::getType()};
}

Any object_value_watcher::clone() const
{
    // The copy gets the receiver but no registration, since this form does not know its target.
    if (_form == form::HELD_FORWARDER)
        return finish_clone(new object_value_watcher(held_t{}, _receiver.resolve()));
    Any const target = _target.resolve();
    if (_form == form::FORWARDER) {
        auto* forwarder = new object_value_watcher(forwarding_t{}, target, _receiver.resolve());
        Any copy = finish_clone(forwarder);
        if (object_of(target))
            object_of(target)->watch_weakly(*forwarder);
        return copy;
    }
    // On a plain target the copy registers the same handler once more: while both live, a message
    // calls it twice, and releasing one removes one registration.
    Any copy = finish_clone(new object_value_watcher(_handler, target));
    [[maybe_unused]] auto const watched = zelk::watch(target, unchecked_cast<I_Callable<None>>(_handler));
    return copy;
}

bool object_value_watcher::is_same(object_value_callable const& other) const
{
    auto const* peer = dynamic_cast<object_value_watcher const*>(&other);
    // Target and receiver are compared by address without being resolved, so the answer does not
    // depend on whether they still live.
    return peer && _form == peer->_form && compare_objects_value(_handler, peer->_handler) == 0 &&
           _target.address() == peer->_target.address() && _receiver.address() == peer->_receiver.address();
}

bool object_value_watcher::tells_nobody() const noexcept
{
    // Reads the count without taking a reference. A forwarder with no receiver, or with one whose
    // count is 0, tells nobody; a subscription is never reported so.
    auto const* receiver = _receiver.address();
    // An immortal object counts no references, and never reaches 0.
    return _form != form::SUBSCRIPTION && (!receiver || receiver->strong_count() == 0);
}

object_value_watcher::~object_value_watcher()
{
    detach();
}

void object_value_watcher::release_contents() noexcept
{
    detach();
    object_value_callable::release_contents();
}

// Runs from release_contents and again from the destructor, so it must bear being called twice.
void object_value_watcher::detach() noexcept
{
    // A forwarder is its own registration, which the target holds weakly: it is found by its address alone. Most often
    // the target has gone first. One that its target holds knows no target: it goes when its registration does.
    auto const* target = _target.address();
    bool const forwarding = _form == form::FORWARDER;
    // The count is a cheap first test. The target may still die before resolve, so the handle is
    // tested again, and it then holds the target during unwatch.
    if (target && target->strong_count() != 0 && (forwarding || object_of(_handler)))
        if (Any const living = _target.resolve(); object_of(living))
            object_of(living)->unwatch(forwarding ? static_cast<object_value const*>(this) : object_of(_handler));
    // Cleared only after unwatch has used them. With _target empty, a second run finds nothing to
    // remove.
    _target = {};
    _receiver = {};
    _handler = {};
}

} // namespace internal

} // namespace zelk
