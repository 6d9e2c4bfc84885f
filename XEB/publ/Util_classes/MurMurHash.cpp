/*
 * Hashes a run of bytes that may arrive in pieces. Add mixes whole words straight into m_hash and
 * parks up to three leftover bytes in m_tail, where the next Add completes them. Calculate mixes
 * in the tail and the total length, scrambles the result and resets the object.
 */
#include "XEB/publ/Util_classes/MurMurHash.h"

#include "XEB/publ/Core/String.h"

#include <cstring>
#include <string_view>

namespace xeb {
namespace {

constexpr uint32_t kMultiplier = 0x5BD1E995;
constexpr int32_t kWordSize = sizeof(uint32_t);

uint32_t Mix(uint32_t hash, uint32_t word)
{
    word *= kMultiplier;
    word ^= word >> 24;
    word *= kMultiplier;
    return (hash * kMultiplier) ^ word;
}

} // namespace

void MurMurHash::Add(void const* data, int32_t length)
{
    if (length <= 0)
        return;
    auto const* bytes = static_cast<unsigned char const*>(data);
    m_totalCount += static_cast<uint32_t>(length);

    // After 6 bytes, 2 wait in the tail. Adding 3 more lets this call complete that word and park
    // the last byte, so the loop below finds nothing.
    MixTail(&bytes, &length);
    uint32_t hash = m_hash;
    for (; length >= kWordSize; length -= kWordSize, bytes += kWordSize) {
        uint32_t word;
        std::memcpy(&word, bytes, kWordSize);
        hash = Mix(hash, word);
    }
    m_hash = hash;
    MixTail(&bytes, &length);
}

uint32_t MurMurHash::Calculate()
{
    // The tail is mixed in even when it is empty; with no input at all, the result is 0.
    uint32_t hash = Mix(Mix(m_hash, m_tail), m_totalCount);
    hash ^= hash >> 13;
    hash *= kMultiplier;
    hash ^= hash >> 15;
    Init();
    return hash;
}

void MurMurHash::Init()
{
    *this = {};
}

void MurMurHash::MixTail(unsigned char const** data, int32_t* length)
{
    for (; *length > 0 && (*length < kWordSize || m_tailCount != 0); --*length, ++*data) {
        m_tail |= uint32_t{**data} << (8 * m_tailCount);
        if (++m_tailCount == kWordSize) {
            m_hash = Mix(m_hash, m_tail);
            m_tail = 0;
            m_tailCount = 0;
        }
    }
}

uint32_t GetMurMurHash(String const& text)
{
    std::string_view const bytes = text.bytes().substr(0, static_cast<std::size_t>(text.length()));
    MurMurHash hash;
    hash.Add(bytes.data(), static_cast<int32_t>(bytes.size()));
    return hash.Calculate();
}

} // namespace xeb
