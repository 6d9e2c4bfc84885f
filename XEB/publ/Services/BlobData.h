#pragma once

#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_FldBlob.h"

#include <array>
#include <span>
#include <vector>

namespace xeb::internal {

/// Whether a field of this type keeps its bytes behind `I_FldBlob`, and not in its value.
bool IsBlobType(uint32_t type);

/// Throws `xFeatureError` for a field without the interface.
smart_ptr<I_FldBlob> BlobOf(I_Field& field);

/// Reads the bytes of BLOB fields. Small ones need no allocation, and large ones share one.
class BlobData {
public:
    /// The current bytes of `field`, valid until the next call.
    std::span<char const> Read(I_Field& field);

private:
    std::array<char, 256> m_small;
    std::vector<char> m_large;
};

} // namespace xeb::internal
