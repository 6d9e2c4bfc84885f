#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// A piece of the kernel's work that a thread object runs once.
class WSHARED_API I_Task : public I_Unknown {
public:
    /// Asked after `Run` has returned.
    virtual uint32_t get_ExitCode() const = 0;

    virtual void Run() = 0;
};

} // namespace xeb
