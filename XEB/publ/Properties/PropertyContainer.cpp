/*
 * Searches its properties one by one, in the order of their adding. A name or an object is first
 * turned into a position counted from 1, with 0 for not found, and the lookup, replacement or
 * removal then works on that position. The 1 is subtracted only where the vector is accessed.
 */
#include "XEB/publ/Properties/PropertyContainer.h"

#include "XEB/publ/Core/Slots.h"

namespace xeb {

template <class Predicate>
uint32_t PropertyContainer::PositionOf(Predicate matches) const
{
    for (uint32_t index = 0; index < m_properties.get_Count(); ++index) {
        if (matches(*m_properties[index]))
            return index + 1;
    }
    return 0;
}

template <class Name>
uint32_t PropertyContainer::PositionOfName(Name const& name) const
{
    return PositionOf([&](I_Property const& held) { return held.get_Name().caseCompare(name) == 0; });
}

smart_ptr<I_Property> PropertyContainer::get_Property(String const& name) const
{
    return get_Property(PositionOfName(name));
}

smart_ptr<I_Property> PropertyContainer::get_Property(char16_t const* name) const
{
    return get_Property(PositionOfName(name));
}

smart_ptr<I_Property> PropertyContainer::get_Property(uint32_t position) const
{
    // With three properties, 3 reads index 2, while 0 and 4 give null. So a failed search by name
    // needs no test of its own.
    return position != 0 && position <= get_Count() ? m_properties[position - 1] : nullptr;
}

void PropertyContainer::Add(smart_ptr<I_Property> property)
{
    // `PositionOf` dereferences every entry, so no null may get in.
    if (!property)
        return;
    // A replacement keeps the old position and the count.
    if (uint32_t const position = PositionOfName(property->get_Name()))
        m_properties[position - 1] = std::move(property);
    else
        m_properties.AddItem(std::move(property));
}

void PropertyContainer::Remove(char16_t const* name)
{
    if (name)
        RemoveAt(
            PositionOf([=](I_Property const& held) { return pwu_stricmp_uu(held.get_Name().c_str(), name) == 0; }));
}

void PropertyContainer::Remove(smart_ptr<I_Property> property)
{
    RemoveAt(PositionOf([&](I_Property const& held) { return &held == property.get(); }));
}

void PropertyContainer::RemoveAt(uint32_t position)
{
    if (position != 0)
        m_properties.RemoveItemAt(position - 1);
}

} // namespace xeb
