/*
 * Declares a property whose value is one int32_t. It overrides only the accessors for that value,
 * so those for other kinds keep the throwing defaults of Property_Imp.
 */
#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Properties/Property_Imp.h"

namespace xeb {

/// A property that holds a 32-bit number.
class WSHARED_API PropertyLong : public RefCounted<Property_Imp, I_Serializable> {
public:
    // Made from a name alone, the property starts at 0.
    explicit PropertyLong(String name, int32_t value = 0);

    smart_ptr<I_Property> Clone() const override;
    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kLong; }

    int32_t get_Long() const override { return m_value; }
    void put_Long(int32_t value) override { m_value = value; }

    void From(I_PacketRcv* packet, bool) override;
    void To(I_PacketSnd* packet, bool) const override;

private:
    int32_t m_value;
};

} // namespace xeb
