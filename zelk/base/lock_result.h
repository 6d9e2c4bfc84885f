#pragma once

#include "zelk/core/spinlock.h"

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zelk::internal {

/// The guard through which data that a spin lock guards is reached. It holds the lock from its making until its end,
/// also while an exception passes. A guard made empty, or moved from, holds neither lock nor data.
///
/// What `emplace` replaces is released after the lock, so that no finalizer or watcher runs under it.
template <class T>
class lock_result {
public:
    lock_result() noexcept = default;

    lock_result(spinlock& lock, T& data) noexcept : _lock(&lock), _data(&data) { lock.lock(); }

    /// Takes over the lock that the caller holds.
    lock_result(spinlock& lock, T& data, std::adopt_lock_t) noexcept : _lock(&lock), _data(&data) {}

    lock_result(lock_result&& other) noexcept
        : _lock(std::exchange(other._lock, nullptr)), _data(std::exchange(other._data, nullptr)),
          _replaced(std::move(other._replaced))
    {}

    lock_result(lock_result const&) = delete;
    lock_result& operator=(lock_result const&) = delete;
    lock_result& operator=(lock_result&&) = delete;

    ~lock_result() { unlock(); }

    bool has_value() const noexcept { return _data != nullptr; }

    /// The data; an empty guard throws `std::logic_error`.
    T& get_unsafe() const
    {
        if (!_data)
            throw std::logic_error("[lock_result::get_unsafe] Empty value.");
        return *_data;
    }

    T* operator->() const { return &get_unsafe(); }
    T& operator*() const { return get_unsafe(); }

    /// Replaces the whole data. The value replaced lives on until the lock is released. An empty guard throws
    /// `std::logic_error`.
    void emplace(T value)
    {
        if (!_data)
            throw std::logic_error("[lock_result::emplace] Empty value.");
        _replaced.reserve(_replaced.size() + 1);
        using std::swap;
        swap(*_data, value);
        _replaced.push_back(std::move(value));
    }

    /// Releases the lock early, and then the values that `emplace` replaced. The guard is empty afterwards.
    void unlock() noexcept
    {
        _data = nullptr;
        if (auto* lock = std::exchange(_lock, nullptr))
            lock->unlock();
        _replaced.clear();
    }

private:
    spinlock* _lock = nullptr;
    T* _data = nullptr;
    std::vector<T> _replaced;
};

} // namespace zelk::internal
