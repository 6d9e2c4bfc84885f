/*
 * Stores aspects in a row of slots whose number the constructor fixes, each aspect in the slot
 * that its own ID names.
 */
#pragma once

#include "XEB/publ/Util_classes/I_AspectHost.h"

#include <vector>

namespace xeb {

/// `I_AspectHost` without the counting.
class WSHARED_API AspectHost_imp : public I_AspectHost {
public:
    explicit AspectHost_imp(uint16_t slotCount);
    ~AspectHost_imp() override;

    uint16_t get_KnownAspectCount() const override;
    smart_ptr<I_Aspect> get_Aspect(uint16_t slot) const override;
    void AddAspect(smart_ptr<I_Aspect> aspect) override;
    void RemoveAspect(uint16_t slot) override;
    void SendMessageToAll(int32_t message, void* parameter) override;

private:
    // Throws unless the slot is below the slot count: with 4 slots, 0 to 3 pass. It comes before
    // every access by index.
    void CheckSlot(uint16_t slot) const;

    std::vector<smart_ptr<I_Aspect>> m_slots;
};

} // namespace xeb
