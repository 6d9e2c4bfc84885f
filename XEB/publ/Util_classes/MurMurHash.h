#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

class String;

/// The incremental 32-bit MurmurHash2A with seed 0. How the input is split does not matter.
class WSHARED_API MurMurHash {
public:
    /// A `length` below 1 adds nothing.
    void Add(void const* data, int32_t length);

    /// Returns the hash of what was added and starts afresh.
    uint32_t Calculate();

protected:
    void Init();

    /// Takes bytes one at a time for as long as no whole word can be taken at a word's boundary.
    void MixTail(unsigned char const** data, int32_t* length);

private:
    uint32_t m_hash = 0;
    uint32_t m_tail = 0;
    uint32_t m_tailCount = 0;
    uint32_t m_totalCount = 0;
};

/// The hash of the first `text.length()` bytes of the text in the default encoding.
WSHARED_API uint32_t GetMurMurHash(String const& text);

} // namespace xeb
