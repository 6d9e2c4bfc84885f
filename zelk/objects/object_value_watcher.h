#pragma once

#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/weak_object.h"

namespace zelk::internal {

/// What `subscribe` answers: it owns a watcher and detaches it, when it goes, from the object that it was attached to.
/// Called with a message and its value, it hands the watcher as many of them as it takes.
///
/// What `forward_changes` answers is a watcher itself: it has no handler, and re-sends each message to an object that
/// it holds weakly. Its target holds it weakly too, so that its own holders decide how long it watches.
///
/// What `attach_forwarder` attaches is a watcher of the same kind that its target holds as it holds any watcher, for
/// as long as that lives.
class object_value_watcher final : public object_value_callable {
public:
    /// `target` is the object that `handler` was attached to, already looked through; it is held weakly.
    object_value_watcher(Any handler, Any const& target);
    /// Selects the watcher that forwards.
    struct forwarding_t {};
    /// One that forwards the messages of `target` to `receiver`, both held weakly. The caller attaches it to `target`
    /// weakly, so that the holders of the forwarder decide how long it watches.
    object_value_watcher(forwarding_t, Any const& target, Any const& receiver);
    /// Selects the forwarder that its target holds.
    struct held_t {};
    /// One that forwards to `receiver`, held weakly, each message but a RESET as it comes; a RESET only when it carries
    /// no value, and then with the value true. It knows nothing of what it watches: the caller attaches it, and the
    /// registration keeps it.
    object_value_watcher(held_t, Any const& receiver);
    /// Selects the forms above for a target and a receiver that nobody else reaches yet, whose weak counts need no
    /// atomic write.
    struct unshared_t {};
    object_value_watcher(forwarding_t, unshared_t, object_value& target, object_value& receiver);
    object_value_watcher(held_t, unshared_t, object_value& receiver);
    ~object_value_watcher() override;

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override { return 2; }
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    /// A subscription of its own, which attaches the handler once more. The copy of a forwarder that its target holds
    /// forwards when it is called, and watches nothing.
    Any clone() const override;
    /// Whether `other` is a subscription of an equal handler to the same object.
    bool is_same(object_value_callable const& other) const override;
    /// True for a forwarding watcher whose receiver has died.
    bool tells_nobody() const noexcept override;

private:
    enum class form : uint8_t {
        SUBSCRIPTION,
        FORWARDER,     ///< held weakly by its target
        HELD_FORWARDER ///< held by its target, and telling resets apart
    };

    void release_contents() noexcept override;
    /// Removes the registration that this subscription made from the object, if that still lives, and lets all go.
    void detach() noexcept;

    Any _handler;
    weak_object _target;
    weak_object _receiver; ///< the object that a forwarding watcher tells
    form _form = form::SUBSCRIPTION;
};

/// Attaches to `target`, looked through as `watch` does, a forwarder of its changes to `receiver` (see `held_t`), which
/// `target` keeps for as long as it lives: one that sends nothing once `receiver` has died, and then tells nobody, so
/// that a dying `target` need not announce its end to it. A `target` that is None gets nothing.
void attach_forwarder(Any const& target, Any const& receiver);

// The same for a `target` and a `receiver` that nobody else reaches yet, such as a container being made and its
// instance, whose watchers and weak counts change without the lock or an atomic write. The target is a list, a map or
// another container itself, not a value that stands for one.

void attach_forwarder_unshared(object_value& target, object_value& receiver);
/// What `forward_changes` answers, as the plain handle that the receiver's slot stores.
Any forward_changes_unshared(object_value& target, object_value& receiver);

} // namespace zelk::internal
