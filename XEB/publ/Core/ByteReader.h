#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace xeb {

/// Reads bytes that came from a file or a packet, front to back and never past their end. It does not own them.
class WSHARED_API ByteReader {
public:
    /// Throws the error that a caller wants for data that ends too soon.
    using UnderrunHandler = void (*)();

    /// Without a handler, reading too far throws `xStreamError` with `ErrorCode::kEndOfStream`.
    ByteReader(void const* data, size_t size, UnderrunHandler onUnderrun = nullptr) noexcept
        : m_rest(static_cast<uint8_t const*>(data), size), m_size(size), m_onUnderrun(onUnderrun)
    {}

    explicit ByteReader(std::span<uint8_t const> bytes, UnderrunHandler onUnderrun = nullptr) noexcept
        : ByteReader(bytes.data(), bytes.size(), onUnderrun)
    {}

    /// The next `count` bytes. A failed read consumes nothing.
    std::span<uint8_t const> ReadBytes(uint64_t count)
    {
        if (count > m_rest.size())
            ThrowUnderrun();
        auto const bytes = m_rest.first(count);
        m_rest = m_rest.subspan(count);
        return bytes;
    }

    /// The next value, in the machine's (little-endian) byte order and at any alignment.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    T Read()
    {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<uint8_t>() != 0;
        } else {
            T value;
            std::memcpy(&value, ReadBytes(sizeof value).data(), sizeof value);
            return value;
        }
    }

    void Skip(uint64_t count) { ReadBytes(count); }

    /// The bytes not read yet.
    std::span<uint8_t const> get_Rest() const noexcept { return m_rest; }
    size_t get_Remaining() const noexcept { return m_rest.size(); }
    size_t get_Position() const noexcept { return m_size - m_rest.size(); }
    bool get_IsAtEnd() const noexcept { return m_rest.empty(); }

private:
    [[noreturn]] void ThrowUnderrun() const;

    std::span<uint8_t const> m_rest;
    size_t m_size;
    UnderrunHandler m_onUnderrun;
};

} // namespace xeb
