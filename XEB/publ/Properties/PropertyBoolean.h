/*
 * Holds one bool and answers for it as a boolean, as text and as a value in a packet.
 */
#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Properties/Property_Imp.h"

namespace xeb {

/// A property that is true or false.
class WSHARED_API PropertyBoolean : public RefCounted<Property_Imp, I_Serializable> {
public:
    explicit PropertyBoolean(String name, bool value = false);

    smart_ptr<I_Property> Clone() const override;
    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kBoolean; }

    bool get_Boolean() const override { return m_value; }
    void put_Boolean(bool value) override { m_value = value; }
    // The text is shared by all boolean properties. A reference taken before `put_Boolean` still
    // shows the old value, so ask again after a change.
    String const& get_String() const override;

    void From(I_PacketRcv* packet, bool) override;
    void To(I_PacketSnd* packet, bool) const override;

private:
    bool m_value;
};

} // namespace xeb
