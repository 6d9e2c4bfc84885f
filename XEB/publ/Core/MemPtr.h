#pragma once

#include <cstdint>
#include <memory>

namespace xeb {

/// An owned, zero-filled buffer that knows its size.
template <class T>
class MemPtr {
public:
    explicit MemPtr(uint32_t size) : mItems(std::make_unique<T[]>(size)), mSize(size) {}

    T* begin() const noexcept { return mItems.get(); }
    T* end() const noexcept { return begin() + mSize; }

    /// The number of items.
    uint32_t get_Size() const noexcept { return mSize; }

private:
    std::unique_ptr<T[]> mItems;
    uint32_t mSize;
};

} // namespace xeb
