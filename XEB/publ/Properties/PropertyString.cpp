/*
 * Stores, clones and serializes the text of a string property.
 */
#include "XEB/publ/Properties/PropertyString.h"

#include "XEB/publ/Core/I_Packet.h"

namespace xeb {

PropertyString::PropertyString(String name, String value) : RefCounted(std::move(name)), m_value(std::move(value)) {}

smart_ptr<I_Property> PropertyString::Clone() const
{
    return make_smart<PropertyString>(get_Name(), m_value);
}

void PropertyString::put_String(char16_t const* value)
{
    // A null pointer leaves the old text in place, while a pointer to an empty text replaces it.
    if (value)
        m_value = value;
}

void PropertyString::From(I_PacketRcv* packet, bool)
{
    packet->get_String(m_value);
}

void PropertyString::To(I_PacketSnd* packet, bool) const
{
    packet->put_String(m_value);
}

} // namespace xeb
