#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Properties/Property_Imp.h"

namespace xeb {

/// A property that holds a reference to an object, which its clones share.
class WSHARED_API PropertyIUnknown : public RefCounted<Property_Imp, I_Serializable> {
public:
    explicit PropertyIUnknown(String name, smart_ptr<I_Unknown> value = nullptr);

    smart_ptr<I_Property> Clone() const override;
    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kInterface; }

    smart_ptr<I_Unknown> get_I_Unknown() const override { return m_value; }
    void put_I_Unknown(smart_ptr<I_Unknown> value) override { m_value = std::move(value); }

    /// An object doesn't travel: nothing is read or written.
    void From(I_PacketRcv*, bool) override {}
    void To(I_PacketSnd*, bool) const override {}

private:
    smart_ptr<I_Unknown> m_value;
};

} // namespace xeb
