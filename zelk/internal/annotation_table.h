#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// A view of the annotations of an object: a hash map by name in one of its slots, made by the first `set`.
/// Anything else in the slot counts as no annotations.
class WSHARED_API annotation_table {
public:
    /// The lock of `owner` guards `slot`.
    annotation_table(object_value const& owner, Any& slot) noexcept : _owner(owner), _slot(slot) {}

    bool contains(String const& name) const;
    /// The value, the none object for one stored empty, or an empty handle for a missing name.
    Any value(String const& name) const;
    HashMap<String, Any> copy() const;

    /// Says whether the map took the value.
    bool set(String const& name, Any value);
    /// Says whether the name was there.
    bool remove(String const& name);

    /// A new map with the pairs of `map`, if that is one.
    static HashMap<String, Any> copy_of(Any const& map);

private:
    Any map() const;

    object_value const& _owner;
    Any& _slot;
};

} // namespace zelk::internal
