#include "XEB/publ/Properties/PropertyLong.h"

#include "XEB/publ/Core/I_Packet.h"

namespace xeb {

PropertyLong::PropertyLong(String name, int32_t value) : RefCounted(std::move(name)), mValue(value) {}

smart_ptr<I_Property> PropertyLong::Clone() const
{
    return make_smart<PropertyLong>(get_Name(), mValue);
}

void PropertyLong::From(I_PacketRcv* packet, bool)
{
    mValue = packet->get_Long();
}

void PropertyLong::To(I_PacketSnd* packet, bool) const
{
    packet->put_Long(mValue);
}

} // namespace xeb
