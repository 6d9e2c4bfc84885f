#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// The base of every counted interface. An object starts with a count of 0; its first holder, normally a `smart_ptr`,
/// raises it to 1. Counting is safe from any thread. `RefCounted` supplies all four members.
class WSHARED_API I_Unknown {
public:
    virtual ~I_Unknown();

    /// Returns the count after the increment.
    virtual uint32_t AddRef() const = 0;

    /// Returns the count after the decrement. At 0 the object is gone.
    virtual uint32_t Release() const = 0;

    /// Returns this object's interface with the given id (see InterfaceIds.h), or null. It adds no reference.
    virtual void* QueryInterface(uint32_t id) const = 0;

    virtual uint32_t get_RefsCount() const = 0;

protected:
    I_Unknown() = default;
    I_Unknown(I_Unknown const&) = default;
    I_Unknown& operator=(I_Unknown const&) = default;
};

/// One entry of a class's interface table. An id of 0 ends the table.
struct INTERFACE_ITEM {
    uint32_t id;
    uintptr_t offset; ///< From the start of the object to the part that implements the interface.
};

/// Looks `id` up in `table` and returns that part of `object`, or null. The id of `I_Unknown` takes the first entry.
WSHARED_API void* InterfaceTableQueryInterface(void const* object, INTERFACE_ITEM const* table, uint32_t id) noexcept;

} // namespace xeb
