#pragma once

#include "zelk/base/small_vector.h"
#include "zelk/core/Any.h"
#include "zelk/objects/object_value.h"

#include <cstdint>
#include <utility>

namespace zelk::internal {

/// The watchers of one object, in the order of their registration.
class watcher_list {
public:
    /// One registration. It keeps its watcher alive, or, for a watcher whose own holders decide how long it watches,
    /// only its memory: such a one is told while a strong reference to it remains elsewhere, and removes its
    /// registration when the last one goes.
    class entry {
    public:
        /// Takes over the reference of `watcher`.
        explicit entry(Any watcher) noexcept : _word(reinterpret_cast<uintptr_t>(detach(std::move(watcher)))) {}

        /// A registration that does not keep `watcher` alive.
        static entry weak(object_value& watcher) noexcept
        {
            watcher.retain_weak();
            return entry(reinterpret_cast<uintptr_t>(&watcher) | WEAK);
        }
        /// The same for a watcher that nobody else reaches yet.
        static entry weak_unshared(object_value& watcher) noexcept
        {
            watcher.retain_weak_unshared();
            return entry(reinterpret_cast<uintptr_t>(&watcher) | WEAK);
        }

        entry(entry&& other) noexcept : _word(std::exchange(other._word, 0)) {}
        entry& operator=(entry&& other) noexcept
        {
            std::swap(_word, other._word);
            return *this;
        }
        ~entry()
        {
            if (auto* watcher = object())
                is_weak() ? watcher->release_weak() : watcher->release();
        }

        /// The watcher, which may have died when the entry is weak.
        object_value* object() const noexcept { return reinterpret_cast<object_value*>(_word & ~WEAK); }
        bool is_weak() const noexcept { return (_word & WEAK) != 0; }
        /// Whether the watcher can still be told.
        bool is_alive() const noexcept { return !is_weak() || object()->strong_count() != 0; }

        /// A new strong reference to the watcher, or an empty handle when it has died.
        Any resolve() const noexcept { return is_weak() ? object()->resolve() : share(object()); }

    private:
        static constexpr uintptr_t WEAK = 1;

        explicit entry(uintptr_t word) noexcept : _word(word) {}

        uintptr_t _word;
    };

    watcher_list() noexcept = default;
    /// A list of its first registration, for an object that nobody else reaches yet, nor `receiver`, as for `add`.
    watcher_list(entry&& first, object_value* receiver) noexcept
        : _receiver(receiver), _sole(receiver != nullptr), entries(std::in_place, std::move(first))
    {
        if (receiver)
            receiver->retain_weak_unshared();
    }
    watcher_list(watcher_list const&) = delete;
    watcher_list& operator=(watcher_list const&) = delete;
    ~watcher_list()
    {
        if (_receiver)
            _receiver->release_weak();
    }

    /// Adds a registration. `receiver` is the one object that the watcher tells, as a forwarder does, which it tells
    /// nothing once that has died; null for any other watcher. `unshared`: nobody else reaches the receiver yet.
    void add(entry&& added, object_value* receiver, bool unshared)
    {
        bool const first = entries.empty();
        entries.push_back(std::move(added));
        if (first && receiver) {
            unshared ? receiver->retain_weak_unshared() : receiver->retain_weak();
            _receiver = receiver;
            _sole = true;
        } else if (receiver != _receiver) {
            _sole = false;
        }
    }

    /// The object that every watcher of the list tells, where they all tell one, else null. Once it has died, they
    /// tell nobody, which its count says without a read of each watcher.
    object_value const* sole_receiver() const noexcept { return _sole ? _receiver : nullptr; }

private:
    friend release_lines;

    // First, on the line that a dying object asks for with its list.

    /// The receiver of the first watcher, held weakly so that its count can be read for as long as the list lives.
    object_value* _receiver = nullptr;
    bool _sole = false;

public:
    small_vector<entry, 6> entries;
};

} // namespace zelk::internal
