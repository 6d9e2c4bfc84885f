#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

/// The name of a place that holds data. One thread at a time may use a location.
class WSHARED_API I_Location : public I_Unknown {
public:
    virtual smart_ptr<I_Location> Clone() const = 0;

    /// Empty for an undefined location. Valid until the location changes.
    virtual String const& get_Path() const = 0;

    /// Both "/" and "\" separate, and "/" is stored. The path of a folder gets a final "/".
    virtual void put_Path(String const& path) = 0;
    virtual void put_Path(char16_t const* path) = 0;

    /// True until a path is put.
    virtual bool get_IsUndefined() const = 0;

    /// The location of `name` inside this one; null for an undefined location.
    virtual smart_ptr<I_Location> get_ChildLocation(String const& name) const = 0;
    virtual smart_ptr<I_Location> get_ChildLocation(char16_t const* name) const = 0;
    virtual smart_ptr<I_Location> get_ChildLocation(char const* name) const = 0;

    /// The path without its last component, marked as a folder. It is empty when there is no
    /// separator before that component, and undefined when this location is.
    virtual smart_ptr<I_Location> get_ParentDirectory() const = 0;
};

} // namespace xeb
