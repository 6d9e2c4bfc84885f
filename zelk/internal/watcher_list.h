#pragma once

#include "zelk/core/Any.h"
#include "zelk/internal/object_value.h"
#include "zelk/internal/small_vector.h"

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

    small_vector<entry, 6> entries;
};

} // namespace zelk::internal
