#pragma once

#include "zelk/core/forward.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace zelk::internal {

/// A vector that keeps its first `N` items inside itself.
/// Selects the constructor of an empty vector that can be initialised at compile time.
struct constant_t {};

template <class T, size_t N>
class small_vector {
public:
    using value_type = T;

    small_vector() noexcept {}
    /// An empty vector that a constant object can hold: it points at nothing until an item is added.
    constexpr explicit small_vector(constant_t) noexcept : _data(nullptr), _capacity(0), _inline {}
    {
    }
    /// A vector of one item, written in its first place.
    small_vector(std::in_place_t, T item) noexcept(std::is_nothrow_move_constructible_v<T>) : _size(1)
    {
        static_assert(N > 0);
        std::construct_at(inline_items(), std::move(item));
    }
    small_vector(std::initializer_list<T> items) : small_vector(std::span<T const>(items.begin(), items.size())) {}
    explicit small_vector(std::span<T const> items) : small_vector() { append(items); }
    small_vector(small_vector const& other) : small_vector(std::span<T const>(other)) {}
    small_vector(small_vector&& other) noexcept { take(other); }
    ~small_vector() { reset(); }

    small_vector& operator=(small_vector other) noexcept
    {
        reset();
        take(other);
        return *this;
    }

    size_t size() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }
    /// The items that it has room for: past `INLINE_CAPACITY`, they lie apart, in a block of the C heap.
    size_t capacity() const noexcept { return _capacity; }
    static constexpr size_t INLINE_CAPACITY = N;
    T* data() noexcept { return _data; }
    T const* data() const noexcept { return _data; }
    T* begin() noexcept { return _data; }
    T const* begin() const noexcept { return _data; }
    T* end() noexcept { return _data + _size; }
    T const* end() const noexcept { return _data + _size; }
    T& operator[](size_t index) noexcept { return _data[index]; }
    T const& operator[](size_t index) const noexcept { return _data[index]; }
    T& back() noexcept { return _data[_size - 1]; }
    T const& back() const noexcept { return _data[_size - 1]; }

    void reserve(size_t capacity)
    {
        if (capacity <= _capacity)
            return;
        size_t const size = _size;
        T* data = std::allocator<T>().allocate(capacity);
        std::uninitialized_move(begin(), end(), data);
        reset();
        _data = data;
        _size = size;
        _capacity = capacity;
    }

    void push_back(T item)
    {
        make_room(1);
        std::construct_at(_data + _size++, std::move(item));
    }

    /// `items` must not lie in this vector. Items of another type are converted to this one.
    template <class From>
    void append(std::span<From const> items)
    {
        make_room(items.size());
        std::uninitialized_copy(items.begin(), items.end(), end());
        _size += items.size();
    }
    void append(std::span<T const> items) { append<T>(items); }

    void insert(size_t index, T item)
    {
        push_back(std::move(item));
        for (size_t i = _size - 1; i > index; --i)
            std::swap(_data[i], _data[i - 1]);
    }

    /// Removes `count` items from `index` on and hands them over, so that the caller decides when they are released.
    small_vector extract(size_t index, size_t count)
    {
        small_vector removed;
        removed.reserve(count);
        for (size_t i = index; i < index + count; ++i)
            removed.push_back(std::move(_data[i]));
        for (size_t i = index + count; i < _size; ++i)
            std::swap(_data[i - count], _data[i]);
        shrink(_size - count);
        return removed;
    }

    /// Destroys the items from `size` on.
    void shrink(size_t size) noexcept
    {
        std::destroy(_data + size, end());
        _size = size;
    }

private:
    T* inline_items() noexcept { return reinterpret_cast<T*>(_inline); }

    void make_room(size_t count)
    {
        if (_size + count > _capacity)
            reserve(_size + count > 2 * _capacity ? _size + count : 2 * _capacity);
    }

    void reset() noexcept
    {
        shrink(0);
        if (_capacity > N)
            std::allocator<T>().deallocate(_data, _capacity);
        _data = inline_items();
        _capacity = N;
    }

    void take(small_vector& other) noexcept
    {
        _size = other._size;
        if (other._capacity > N) {
            _data = std::exchange(other._data, other.inline_items());
            _capacity = std::exchange(other._capacity, N);
            other._size = 0;
        } else {
            std::uninitialized_move(other.begin(), other.end(), _data);
            other.shrink(0);
        }
    }

    T* _data = inline_items();
    size_t _size = 0;
    size_t _capacity = N;
    alignas(T) std::byte _inline[N * sizeof(T)];
};

} // namespace zelk::internal
