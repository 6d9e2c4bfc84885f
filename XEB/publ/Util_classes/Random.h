#pragma once

#include "XEB/publ/Core/RefCounted.h"

#include <cstdint>

namespace xeb {

/// A small, repeatable generator of numbers; not fit for secrets. It starts as after `Init(0, 0)`.
class WSHARED_API Random : public RefCounted<I_Unknown> {
public:
    void Init(uint32_t firstSeed, uint32_t secondSeed);

    /// Seeds from the clock.
    void Init();

    /// The next number, in [0, 1).
    double Value();

private:
    uint32_t m_firstSeed = 0;
    uint32_t m_secondSeed = 0;
};

} // namespace xeb
