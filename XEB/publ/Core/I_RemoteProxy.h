#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// A kernel object that a packet can refer to.
class WSHARED_API I_RemoteProxy : public I_Unknown {
public:
    /// The number by which the other side of a connection knows this object.
    virtual uint64_t get_RemoteReference() const = 0;
};

} // namespace xeb
