#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

class I_PacketRcv;
class I_PacketSnd;

/// An object that travels between a client and a server. The flag is a byte-order hint that most objects ignore.
class WSHARED_API I_Serializable : public I_Unknown {
public:
    /// Replaces this object's state by the next items of `packet`.
    virtual void From(I_PacketRcv* packet, bool flag) = 0;

    /// Appends this object's state to `packet`.
    virtual void To(I_PacketSnd* packet, bool flag) const = 0;
};

} // namespace xeb
