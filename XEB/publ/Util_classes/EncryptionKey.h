#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/String.h"

#include <cstdint>
#include <vector>

namespace xeb {

/// The key of an encrypted database: a copy of some bytes, which are never interpreted.
class WSHARED_API EncryptionKey : public RefCounted<I_Unknown> {
public:
    EncryptionKey(void const* key, uint32_t size);

    /// Null for an empty key.
    unsigned char const* Key() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }

    /// One code unit per byte, of the byte's value.
    String ToString() const;

private:
    std::vector<unsigned char> m_bytes;
};

/// A new key with a count of 0.
WSHARED_API EncryptionKey* MakeNewEncryptionKey(void const* key, uint32_t size);

} // namespace xeb
