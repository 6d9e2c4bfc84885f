#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace xeb {

/// A zero-filled temporary of a size known only at run time. Up to 256 bytes it lives inside the object.
template <class T>
class ScratchBuffer {
public:
    explicit ScratchBuffer(size_t size) : m_heap(size > kLocalSize ? std::make_unique<T[]>(size) : nullptr)
    {
        if (!m_heap)
            std::fill_n(m_local.data(), size, T{});
    }

    T* data() { return m_heap ? m_heap.get() : m_local.data(); }

private:
    static constexpr size_t kLocalSize = 256 / sizeof(T);

    std::unique_ptr<T[]> m_heap;
    std::array<T, kLocalSize> m_local;
};

} // namespace xeb
