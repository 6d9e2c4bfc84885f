#include "XEB/publ/Core/I_Unknown.h"

#include "XEB/publ/Core/InterfaceIds.h"

namespace xeb {

I_Unknown::~I_Unknown() = default;

void* InterfaceTableQueryInterface(void const* object, INTERFACE_ITEM const* table, uint32_t id) noexcept
{
    char* const start = static_cast<char*>(const_cast<void*>(object));
    if (id == kInterfaceId<I_Unknown>)
        return start + table->offset;

    for (INTERFACE_ITEM const* item = table; item->id != 0; ++item) {
        if (item->id == id)
            return start + item->offset;
    }
    return nullptr;
}

} // namespace xeb
