#pragma once

#include <atomic>
#include <memory>

namespace zelk::internal {

/// An immutable value that is replaced whole. Readers take no lock; what they read stays valid until `reset`, since
/// the replaced values are kept. Writers hold a lock of the owner's: a class's definition lock, a multimethod's
/// its data lock.
template <class T>
class snapshot {
public:
    snapshot() = default;
    snapshot(snapshot const&) = delete;
    snapshot& operator=(snapshot const&) = delete;
    ~snapshot() { reset(); }

    /// Null until a value is published.
    T const* get() const noexcept
    {
        auto const* latest = _latest.load(std::memory_order_acquire);
        return latest ? &latest->value : nullptr;
    }

    T const& publish(T value)
    {
        auto* latest = new node{std::move(value), _latest.load(std::memory_order_relaxed)};
        _latest.store(latest, std::memory_order_release);
        return latest->value;
    }

    /// Nobody may be reading.
    void reset() noexcept
    {
        for (node* next = _latest.exchange(nullptr, std::memory_order_relaxed); next;)
            next = std::unique_ptr<node>(next)->replaced;
    }

private:
    struct node {
        T value;
        node* replaced;
    };

    std::atomic<node*> _latest{nullptr};
};

} // namespace zelk::internal
