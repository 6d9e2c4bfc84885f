/*
 * Fills and empties a collection's container, which stays the same object for the property's whole
 * life, so a pointer from `get_Collection` sees later changes. Assignment and cloning copy
 * pointers only: a change to a held property shows in both collections.
 */
#include "XEB/publ/Properties/PropertyCollection.h"

namespace xeb {

PropertyCollection::PropertyCollection(String name) : RefCounted(std::move(name)) {}

PropertyCollection::~PropertyCollection()
{
    // Whoever still holds the container after this finds it empty.
    m_container->Clear();
}

smart_ptr<I_Property> PropertyCollection::Clone() const
{
    auto const clone = make_smart<PropertyCollection>(get_Name());
    clone->put_Collection(m_container);
    return clone;
}

void PropertyCollection::put_Collection(smart_ptr<I_PropertyContainer> properties)
{
    if (properties == m_container)
        return;

    // The source may belong to a nested collection, which empties it as it leaves this one.
    SmallVector<smart_ptr<I_Property>> incoming;
    for (uint32_t position = 1; properties && position <= properties->get_Count(); ++position)
        incoming.AddItem(properties->get_Property(position));

    // For null, `incoming` is empty and this is all that happens.
    m_container->Clear();
    for (smart_ptr<I_Property> const& property : incoming)
        m_container->Add(property);
}

void PropertyCollection::put_I_Unknown(smart_ptr<I_Unknown> value)
{
    put_Collection(query_interface<I_PropertyContainer>(value));
}

} // namespace xeb
