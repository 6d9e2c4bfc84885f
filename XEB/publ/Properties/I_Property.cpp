/*
 * Turns a type number into a new property of the matching class, which holds no value yet, so that
 * a caller needs only `I_Property`.
 */
#include "XEB/publ/Properties/I_Property.h"

#include "XEB/publ/Properties/Prop_Method.h"
#include "XEB/publ/Properties/PropertyBoolean.h"
#include "XEB/publ/Properties/PropertyCollection.h"
#include "XEB/publ/Properties/PropertyIUnknown.h"
#include "XEB/publ/Properties/PropertyLong.h"

#include <new>

namespace xeb {

I_Property* CreateProperty(PROPERTY_TYPE type, String const& name)
{
    // Only a lack of memory becomes null; any other exception reaches the caller.
    try {
        switch (type) {
        case PROPERTY_TYPE::kBoolean: return new PropertyBoolean(name);
        case PROPERTY_TYPE::kLong: return new PropertyLong(name);
        case PROPERTY_TYPE::kString: return new PropertyString(name);
        case PROPERTY_TYPE::kCollection: return new PropertyCollection(name);
        case PROPERTY_TYPE::kInterface: return new PropertyIUnknown(name);
        // The property's own name is METHOD_TEXT, whatever `name` holds.
        case PROPERTY_TYPE::kMethod: return new Prop_MethodSql(name);
        // The numbers have a gap: a 4 cast to the enum ends here.
        default: return nullptr;
        }
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

} // namespace xeb
