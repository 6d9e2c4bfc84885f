#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

#include <cstdint>

namespace xeb {

/// Its values belong to those who send notifications. A packet carries the low 16 bits.
enum class ENotificationPriority : uint32_t {};

/// A message for a `NotificationQueue`. Its producer decides what the fields mean.
class WSHARED_API Notification : public RefCounted<I_Serializable, ForeignPlugin_imp> {
public:
    Notification() = default;
    Notification(int64_t firstValue, uint64_t secondValue, String firstText, String secondText, bool flag,
                 ENotificationPriority priority);

    int64_t get_FirstValue() const { return m_firstValue; }
    uint64_t get_SecondValue() const { return m_secondValue; }
    String const& get_FirstText() const { return m_firstText; }
    String const& get_SecondText() const { return m_secondText; }
    bool get_Flag() const { return m_flag; }
    ENotificationPriority get_Priority() const { return m_priority; }

    /// The packet holds the fields in the order of the constructor. A damaged one changes nothing.
    void From(I_PacketRcv* packet, bool) override;
    void To(I_PacketSnd* packet, bool) const override;

private:
    int64_t m_firstValue = 0;
    uint64_t m_secondValue = 0;
    String m_firstText;
    String m_secondText;
    bool m_flag = false;
    ENotificationPriority m_priority{};
};

} // namespace xeb
