/*
 * Holds one int32_t, hands it to clones and carries it through packets. Only the number travels,
 * without name or type, so the reader must know which property comes next.
 */
#include "XEB/publ/Properties/PropertyLong.h"

#include "XEB/publ/Core/I_Packet.h"

namespace xeb {

PropertyLong::PropertyLong(String name, int32_t value) : RefCounted(std::move(name)), m_value(value) {}

smart_ptr<I_Property> PropertyLong::Clone() const
{
    return make_smart<PropertyLong>(get_Name(), m_value);
}

void PropertyLong::From(I_PacketRcv* packet, bool)
{
    m_value = packet->get_Long();
}

void PropertyLong::To(I_PacketSnd* packet, bool) const
{
    packet->put_Long(m_value);
}

} // namespace xeb
