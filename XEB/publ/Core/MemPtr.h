#pragma once

#include <cstdint>
#include <memory>

namespace xeb {

/// An owned, zero-filled buffer that knows its size.
template <class T>
class MemPtr {
public:
    explicit MemPtr(uint32_t size) : m_items(std::make_unique<T[]>(size)), m_size(size) {}

    T* begin() const noexcept { return m_items.get(); }
    T* end() const noexcept { return begin() + m_size; }

    /// The number of items.
    uint32_t get_Size() const noexcept { return m_size; }

private:
    std::unique_ptr<T[]> m_items;
    uint32_t m_size;
};

} // namespace xeb
