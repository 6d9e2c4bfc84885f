#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace xeb {

/// The storage of a value of variable length: a block of `capacity()` bytes, of which the first `length()` are in use.
/// A new block is zero-filled; a capacity of 0 has none.
class WSHARED_API ValueBuffer {
public:
    /// `size` as a capacity. Throws `xFeatureError` for 4 GiB and more, which no value can hold.
    static uint32_t CheckedSize(uint64_t size);

    ValueBuffer() = default;

    /// Holds as much of `content` as fits.
    explicit ValueBuffer(uint64_t capacity, std::string_view content = {});

    /// Holds `content`, with no room to spare.
    explicit ValueBuffer(std::string_view content) : ValueBuffer(content.size(), content) {}

    ValueBuffer(ValueBuffer const& other) : ValueBuffer(other.m_capacity, other.bytes()) {}
    ValueBuffer(ValueBuffer&& other) noexcept { swap(other); }

    ValueBuffer& operator=(ValueBuffer other) noexcept
    {
        swap(other);
        return *this;
    }

    char* data() const { return m_block.get(); }
    uint32_t capacity() const { return m_capacity; }
    uint32_t length() const { return m_length; }
    std::string_view bytes() const { return {data(), m_length}; }

    /// Sets the length, at most to the capacity, and leaves the bytes as they are.
    void SetLength(uint64_t length);

    /// Replaces the content by as much of `content` as fits, which may lie in this very buffer.
    void Assign(std::string_view content);

    /// Clears up to `count` of the bytes that follow the content.
    void ZeroAfterContent(uint32_t count);

private:
    void swap(ValueBuffer& other) noexcept;

    std::unique_ptr<char[]> m_block;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
};

} // namespace xeb
