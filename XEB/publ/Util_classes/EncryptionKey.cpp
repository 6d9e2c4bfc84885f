/*
 * Copies the key bytes, so the caller's memory may go away afterwards.
 */
#include "XEB/publ/Util_classes/EncryptionKey.h"

#include <string>

namespace xeb {

EncryptionKey::EncryptionKey(void const* key, uint32_t size)
{
    // A null `key` gives an empty key, whatever `size` says.
    if (auto const* const bytes = static_cast<unsigned char const*>(key))
        m_bytes.assign(bytes, bytes + size);
}

String EncryptionKey::ToString() const
{
    return String(std::u16string(m_bytes.begin(), m_bytes.end()));
}

EncryptionKey* MakeNewEncryptionKey(void const* key, uint32_t size)
{
    return new EncryptionKey(key, size);
}

} // namespace xeb
