#include "XEB/publ/Util_classes/AspectHost_imp.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/Exceptions.h"

#include <utility>

namespace xeb {

AspectHost_imp::AspectHost_imp(uint16_t slotCount) : m_slots(slotCount) {}

AspectHost_imp::~AspectHost_imp()
{
    // A dying aspect may look at its host, and finds its own slot empty by then.
    for (auto& slot : m_slots)
        slot.reset();
}

uint16_t AspectHost_imp::get_KnownAspectCount() const
{
    return static_cast<uint16_t>(m_slots.size());
}

smart_ptr<I_Aspect> AspectHost_imp::get_Aspect(uint16_t slot) const
{
    CheckSlot(slot);
    return m_slots[slot];
}

void AspectHost_imp::AddAspect(smart_ptr<I_Aspect> aspect)
{
    if (!aspect)
        throw xAspectError(ErrorCode::kAspectOutOfRange);
    uint16_t const slot = aspect->get_AspectID();
    CheckSlot(slot);
    if (m_slots[slot])
        throw xAspectError(ErrorCode::kAspectPlaceTaken);
    m_slots[slot] = std::move(aspect);
}

void AspectHost_imp::RemoveAspect(uint16_t slot)
{
    CheckSlot(slot);
    m_slots[slot].reset();
}

void AspectHost_imp::SendMessageToAll(int32_t message, void* parameter)
{
    for (auto const& slot : m_slots) {
        // The reference keeps alive an aspect that removes itself in answer to the message.
        if (smart_ptr<I_Aspect> const aspect = slot)
            aspect->ReceiveMessage(message, parameter);
    }
}

void AspectHost_imp::CheckSlot(uint16_t slot) const
{
    if (slot >= m_slots.size())
        throw xAspectError(ErrorCode::kAspectOutOfRange);
}

} // namespace xeb
