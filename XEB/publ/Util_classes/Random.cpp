/*
 * Generates a repeatable sequence from two seeds, which each call of Value advances together.
 */
#include "XEB/publ/Util_classes/Random.h"

#include "XEB/publ/Util_classes/TimeStamps.h"

namespace xeb {
namespace {
constexpr uint32_t kModulus = 0x3FFFFFFF;
}

void Random::Init(uint32_t firstSeed, uint32_t secondSeed)
{
    m_firstSeed = firstSeed % kModulus;
    m_secondSeed = secondSeed % kModulus;
}

void Random::Init()
{
    uint32_t const secondSeed = static_cast<uint32_t>(GetMagicTimeStamp()) * 0x10000001;
    uint32_t const firstSeed = static_cast<uint32_t>(GetMagicTimeStamp()) * 0x10001 + 55'555'555;
    Init(firstSeed, secondSeed);
}

double Random::Value()
{
    // Both seeds stay below 2^30 - 1, so three times one plus the other fits in 32 bits. From 0
    // and 0 the first results are 0 and 33 / kModulus.
    m_firstSeed = (m_firstSeed * 3 + m_secondSeed) % kModulus;
    m_secondSeed = (m_firstSeed + m_secondSeed + 33) % kModulus;
    return static_cast<double>(m_firstSeed) / kModulus;
}

} // namespace xeb
