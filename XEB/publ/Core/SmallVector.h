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

    uint32_t get_Count() const { return mCount; }

    T* begin() { return mHeap ? mHeap.get() : mInline.data(); }
    T* end() { return begin() + mCount; }
    T const* begin() const { return mHeap ? mHeap.get() : mInline.data(); }
    T const* end() const { return begin() + mCount; }
    T& operator[](uint32_t index) { return begin()[index]; }
    T const& operator[](uint32_t index) const { return begin()[index]; }

    void AddItem(T item)
    {
        if (mCount == mCapacity)
            Grow();
        begin()[mCount++] = std::move(item);
    }

    /// Closes the gap, and lets the item go only when the list is whole again.
    void RemoveItemAt(uint32_t index)
    {
        std::rotate(begin() + index, begin() + index + 1, end());
        begin()[--mCount] = T();
    }

    /// Drops the items from the last to the first; the storage stays.
    void Clear()
    {
        while (mCount > 0)
            RemoveItemAt(mCount - 1);
    }

private:
    void Grow()
    {
        uint32_t const capacity = std::bit_ceil(mCapacity + 1);
        auto heap = std::make_unique<T[]>(capacity);
        std::move(begin(), end(), heap.get());
        mHeap = std::move(heap);
        mCapacity = capacity;
    }

    std::unique_ptr<T[]> mHeap;
    uint32_t mCount = 0;
    uint32_t mCapacity = kInlineCapacity;
    std::array<T, kInlineCapacity> mInline{};
};

} // namespace xeb
