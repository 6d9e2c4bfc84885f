#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// An object that extends an `I_AspectHost` from one of its numbered slots.
class WSHARED_API I_Aspect : public I_Unknown {
public:
    /// The number of the slot in which this aspect belongs.
    virtual uint16_t get_AspectID() const = 0;

    /// The host defines its messages and what `parameter` points to.
    virtual void ReceiveMessage(int32_t message, void* parameter) = 0;
};

} // namespace xeb
