#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

namespace xeb {

/// A list that keeps its first ten items inside itself and moves to the heap only beyond them.
/// Free places hold a default `T`. Indexes start at 0 and are not checked.
template <class T>
class SmallVector {
public:
    static constexpr uint32_t kInlineCapacity = 10;

    SmallVector() = default;
    SmallVector(SmallVector const&) = delete;
    SmallVector& operator=(SmallVector const&) = delete;
    ~SmallVector() { Clear(); }

    uint32_t get_Count() const { return m_count; }

    T* begin() { return m_heap ? m_heap.get() : m_inline.data(); }
    T* end() { return begin() + m_count; }
    T const* begin() const { return m_heap ? m_heap.get() : m_inline.data(); }
    T const* end() const { return begin() + m_count; }
    T& operator[](uint32_t index) { return begin()[index]; }
    T const& operator[](uint32_t index) const { return begin()[index]; }

    void AddItem(T item)
    {
        if (m_count == m_capacity)
            Grow();
        begin()[m_count++] = std::move(item);
    }

    /// Closes the gap, and lets the item go only when the list is whole again.
    void RemoveItemAt(uint32_t index)
    {
        std::rotate(begin() + index, begin() + index + 1, end());
        begin()[--m_count] = T();
    }

    /// Drops the items from the last to the first; the storage stays.
    void Clear()
    {
        while (m_count > 0)
            RemoveItemAt(m_count - 1);
    }

private:
    void Grow()
    {
        uint32_t const capacity = std::bit_ceil(m_capacity + 1);
        auto heap = std::make_unique<T[]>(capacity);
        std::move(begin(), end(), heap.get());
        m_heap = std::move(heap);
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_heap;
    uint32_t m_count = 0;
    uint32_t m_capacity = kInlineCapacity;
    std::array<T, kInlineCapacity> m_inline{};
};

} // namespace xeb
