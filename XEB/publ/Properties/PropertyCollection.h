#pragma once

#include "XEB/publ/Properties/PropertyContainer.h"
#include "XEB/publ/Properties/Property_Imp.h"

namespace xeb {

/// A property that holds further properties, in one container of its own. It empties that container when it dies.
class WSHARED_API PropertyCollection : public RefCounted<Property_Imp> {
public:
    explicit PropertyCollection(String name);
    ~PropertyCollection() override;

    smart_ptr<I_Property> Clone() const override;
    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kCollection; }

    smart_ptr<I_PropertyContainer> get_Collection() const override { return m_container; }
    void put_Collection(smart_ptr<I_PropertyContainer> properties) override;

    smart_ptr<I_Unknown> get_I_Unknown() const override { return m_container; }
    /// Anything but a container counts as null.
    void put_I_Unknown(smart_ptr<I_Unknown> value) override;

private:
    smart_ptr<I_PropertyContainer> const m_container = make_smart<PropertyContainer>();
};

} // namespace xeb
