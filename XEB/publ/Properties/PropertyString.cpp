#include "XEB/publ/Properties/PropertyString.h"

#include "XEB/publ/Core/I_Packet.h"

namespace xeb {

PropertyString::PropertyString(String name, String value) : RefCounted(std::move(name)), mValue(std::move(value)) {}

smart_ptr<I_Property> PropertyString::Clone() const
{
    return make_smart<PropertyString>(get_Name(), mValue);
}

void PropertyString::put_String(char16_t const* value)
{
    if (value)
        mValue = value;
}

void PropertyString::From(I_PacketRcv* packet, bool)
{
    packet->get_String(mValue);
}

void PropertyString::To(I_PacketSnd* packet, bool) const
{
    packet->put_String(mValue);
}

} // namespace xeb
