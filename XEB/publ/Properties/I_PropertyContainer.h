#pragma once

#include "XEB/publ/Properties/I_Property.h"

namespace xeb {

/// Properties in the order in which they were added, found by name without regard to case.
/// They are shared with the caller, not copied. A lookup that finds nothing gives null, and such a
/// removal does nothing. Only the reference count is thread-safe.
class WSHARED_API I_PropertyContainer : public I_Unknown {
public:
    virtual uint32_t get_Count() const = 0;

    virtual smart_ptr<I_Property> get_Property(String const& name) const = 0;
    virtual smart_ptr<I_Property> get_Property(char16_t const* name) const = 0;
    /// Positions count from 1.
    virtual smart_ptr<I_Property> get_Property(uint32_t position) const = 0;

    /// Appends the property, or puts it in the place of the one of the same name. Null is ignored.
    virtual void Add(smart_ptr<I_Property> property) = 0;

    virtual void Remove(String const& name) = 0;
    virtual void Remove(char16_t const* name) = 0;
    /// Removes this very object, not another of its name.
    virtual void Remove(smart_ptr<I_Property> property) = 0;
    virtual void Clear() = 0;
};

} // namespace xeb
