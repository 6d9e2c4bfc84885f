#include "XEB/publ/Properties/PropertyBoolean.h"

#include "XEB/publ/Core/I_Packet.h"

namespace xeb {

PropertyBoolean::PropertyBoolean(String name, bool value) : RefCounted(std::move(name)), m_value(value) {}

smart_ptr<I_Property> PropertyBoolean::Clone() const
{
    return make_smart<PropertyBoolean>(get_Name(), m_value);
}

String const& PropertyBoolean::get_String() const
{
    // Every thread shares these, so both forms of the text are made before anyone reads them.
    auto const shared = [](char const* digit) {
        auto const* const text = new String(digit);
        text->c_str();
        text->getBufferA();
        return text;
    };
    static String const* const kTrue = shared("1");
    static String const* const kFalse = shared("0");
    return m_value ? *kTrue : *kFalse;
}

void PropertyBoolean::From(I_PacketRcv* packet, bool)
{
    m_value = packet->get_Boolean();
}

void PropertyBoolean::To(I_PacketSnd* packet, bool) const
{
    packet->put_Boolean(m_value);
}

} // namespace xeb
