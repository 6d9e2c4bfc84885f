#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace platform {

using Bytes = std::span<uint8_t const>;

/// The deleter of a block from `malloc`.
struct FreeBlock {
    void operator()(void* block) const noexcept { std::free(block); }
};

/// A growing `malloc` block that an encoder writes like a file. Its size always fits 32 bits:
/// a write that cannot be held throws `std::bad_alloc` and changes nothing.
class WSHARED_API MemorySink {
public:
    MemorySink() = default;
    explicit MemorySink(size_t capacity) { reserve(capacity); }

    Bytes bytes() const noexcept { return {m_block.get(), m_size}; }
    uint32_t size() const noexcept { return static_cast<uint32_t>(m_size); }
    size_t position() const noexcept { return m_position; }

    /// A position beyond the end is allowed; the next write fills the gap with zeros.
    void seek(size_t position) noexcept { m_position = position; }

    void write(void const* data, size_t count);

    /// For the callbacks of C libraries: answers false where `write` throws.
    bool tryWrite(void const* data, size_t count) noexcept;

    /// Hands the block to the caller, who releases it with `free`.
    [[nodiscard]] uint8_t* release() && noexcept { return m_block.release(); }

private:
    void reserve(size_t capacity);

    std::unique_ptr<uint8_t, FreeBlock> m_block;
    size_t m_capacity = 0;
    size_t m_size = 0;
    size_t m_position = 0;
};

} // namespace platform
