#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// A kernel's named rule for indexing text. The foundation only holds pointers to it.
class WSHARED_API I_IndexStyle : public I_Unknown {
public:
    ~I_IndexStyle() override;
};

} // namespace xeb
