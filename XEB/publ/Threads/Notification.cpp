/*
 * Moves a notification into and out of a packet. Both directions must name the fields in the same
 * order and with the same widths, because the code puts no tags between them.
 */
#include "XEB/publ/Threads/Notification.h"

#include "XEB/publ/Core/I_Packet.h"

#include <utility>

namespace xeb {

Notification::Notification(int64_t firstValue, uint64_t secondValue, String firstText, String secondText, bool flag,
                           ENotificationPriority priority)
    : m_firstValue(firstValue), m_secondValue(secondValue), m_firstText(std::move(firstText)),
      m_secondText(std::move(secondText)), m_flag(flag), m_priority(priority)
{}

void Notification::From(I_PacketRcv* packet, bool)
{
    // Reading into a local object means that an exception halfway through leaves this one as it
    // was.
    Notification received;
    received.m_firstValue = packet->get_LLong();
    received.m_secondValue = packet->get_ULLong();
    packet->get_String(received.m_firstText);
    packet->get_String(received.m_secondText);
    received.m_flag = packet->get_Boolean();
    received.m_priority = ENotificationPriority{packet->get_UShort()};
    *this = std::move(received);
}

void Notification::To(I_PacketSnd* packet, bool) const
{
    packet->put_LLong(m_firstValue);
    packet->put_ULLong(m_secondValue);
    packet->put_String(m_firstText);
    packet->put_String(m_secondText);
    packet->put_Boolean(m_flag);
    // The cast drops the upper 16 bits, so a priority of 0x10002 arrives as 2.
    packet->put_UShort(static_cast<uint16_t>(m_priority));
}

} // namespace xeb
