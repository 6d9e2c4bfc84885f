#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/SmallVector.h"
#include "XEB/publ/Properties/I_PropertyContainer.h"

namespace xeb {

/// The implementation of I_PropertyContainer. Up to ten properties need no allocation.
class WSHARED_API PropertyContainer : public RefCounted<I_PropertyContainer> {
public:
    uint32_t get_Count() const override { return m_properties.get_Count(); }

    smart_ptr<I_Property> get_Property(String const& name) const override;
    smart_ptr<I_Property> get_Property(char16_t const* name) const override;
    smart_ptr<I_Property> get_Property(uint32_t position) const override;

    void Add(smart_ptr<I_Property> property) override;

    void Remove(String const& name) override { Remove(name.c_str()); }
    void Remove(char16_t const* name) override;
    void Remove(smart_ptr<I_Property> property) override;
    void Clear() override { m_properties.Clear(); }

private:
    /// The position of the first property that `matches`, counted from 1, or 0.
    template <class Predicate>
    uint32_t PositionOf(Predicate matches) const;
    template <class Name>
    uint32_t PositionOfName(Name const& name) const;
    void RemoveAt(uint32_t position);

    SmallVector<smart_ptr<I_Property>> m_properties;
};

} // namespace xeb
