#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/objects/watchers.h"

#include <functional>

namespace zelk::internal {

/// One change of a container: lock, change, take the watchers, unlock, notify, release.
///
///     any_vector removed;                  // declared first, so released last
///     change_scope change(*this);
///     removed = _items.extract(index, 1);
///     change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({index, 1}); });
///
/// A scope that ends without a commit only unlocks. The messages ignore the notifications-blocked flag.
class change_scope {
public:
    explicit change_scope(object_value& object) noexcept : _object(object) { _object.data_lock().lock(); }

    /// A change of two different objects, which are locked in address order and told in the order given.
    change_scope(object_value& object, object_value& other) noexcept : _object(object), _other(&other)
    {
        bool const ascending = std::less<>()(&object, &other);
        (ascending ? object : other).data_lock().lock();
        (ascending ? other : object).data_lock().lock();
    }

    /// Takes over the lock that the caller holds.
    struct already_locked {};
    change_scope(object_value& object, already_locked) noexcept : _object(object) {}

    change_scope(change_scope const&) = delete;
    change_scope& operator=(change_scope const&) = delete;
    ~change_scope() { unlock(); }

    /// Ends the locked section early, as before making an Error.
    void unlock() noexcept
    {
        if (!std::exchange(_locked, false))
            return;
        if (_other)
            _other->data_lock().unlock();
        _object.data_lock().unlock();
    }

    /// Unlocks and answers whom to tell, for a change that sends several messages.
    any_vector finish()
    {
        any_vector watchers;
        if (_object.has_watchers())
            watchers = _object.watchers_snapshot();
        if (_other)
            watchers.append(_other->watchers_snapshot());
        unlock();
        return watchers;
    }

    /// Unlocks and sends `message`. `makeValue` runs, unlocked, only if somebody watches.
    template <class MakeValue>
    void commit(MessageId message, MakeValue const& makeValue)
    {
        any_vector const watchers = finish();
        if (!watchers.empty())
            notify_watchers(watchers, message_value(message), makeValue());
    }

    void commit(MessageId message)
    {
        commit(message, [] { return Any(); });
    }

private:
    object_value& _object;
    object_value* _other = nullptr;
    bool _locked = true;
};

} // namespace zelk::internal
