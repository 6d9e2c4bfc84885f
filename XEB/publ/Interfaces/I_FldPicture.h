#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// The base of a kernel's own operations on picture fields. The foundation calls none: it reaches a picture's bytes
/// through `I_FldBlob`.
class WSHARED_API I_FldPicture : public I_Unknown {
public:
    ~I_FldPicture() override;
};

} // namespace xeb
