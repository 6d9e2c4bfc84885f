#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Util_classes/I_Aspect.h"

#include <cstdint>

namespace xeb {

/// An object with a fixed number of slots for aspects, numbered from 0.
/// A slot number beyond them throws `xAspectError`.
class WSHARED_API I_AspectHost : public I_Unknown {
public:
    /// The number of slots.
    virtual uint16_t get_KnownAspectCount() const = 0;

    /// Null for an empty slot.
    virtual smart_ptr<I_Aspect> get_Aspect(uint16_t slot) const = 0;

    /// Stores `aspect` in the slot that it names. Throws `xAspectError` for null or a taken slot.
    virtual void AddAspect(smart_ptr<I_Aspect> aspect) = 0;

    virtual void RemoveAspect(uint16_t slot) = 0;

    /// Tells the aspects in slot order. An aspect's exception passes on and the rest hear nothing.
    virtual void SendMessageToAll(int32_t message, void* parameter) = 0;
};

} // namespace xeb
