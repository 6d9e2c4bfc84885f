/*
 * Keeps a reference to an object and clones it by copying the pointer, so putting another object
 * into one property leaves its clone alone.
 */
#include "XEB/publ/Properties/PropertyIUnknown.h"

namespace xeb {

PropertyIUnknown::PropertyIUnknown(String name, smart_ptr<I_Unknown> value)
    : RefCounted(std::move(name)), m_value(std::move(value))
{}

smart_ptr<I_Property> PropertyIUnknown::Clone() const
{
    return make_smart<PropertyIUnknown>(get_Name(), m_value);
}

} // namespace xeb
