/*
 * Declares a property whose value is one String. It overrides the text accessors of Property_Imp,
 * and those for other kinds of value still throw.
 */
#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Properties/Property_Imp.h"

namespace xeb {

/// A property that holds a text.
class WSHARED_API PropertyString : public RefCounted<Property_Imp, I_Serializable> {
public:
    explicit PropertyString(String name, String value = {});

    smart_ptr<I_Property> Clone() const override;
    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kString; }

    // The reference leads to the member itself, so a later put_String or From changes what the
    // holder sees.
    String const& get_String() const override { return m_value; }
    void put_String(String const& value) override { m_value = value; }
    void put_String(char16_t const* value) override;

    void From(I_PacketRcv* packet, bool) override;
    void To(I_PacketSnd* packet, bool) const override;

private:
    String m_value;
};

} // namespace xeb
