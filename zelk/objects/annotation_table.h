#pragma once

#include "zelk/core/Any.h"
#include "zelk/core/spinlock.h"

namespace zelk::internal {

/// A view of the annotations of an object: a hash map by name in one of its slots, made by the first `set`.
/// Anything else in the slot counts as no annotations.
class WSHARED_API annotation_table {
public:
    /// The lock of `owner` guards `slot`.
    annotation_table(object_value const& owner, Any& slot) noexcept;
    /// `lock` guards `slot`.
    annotation_table(spinlock& lock, Any& slot) noexcept : _lock(lock), _slot(slot) {}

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

    spinlock& _lock;
    Any& _slot;
};

/// The annotations that an instance keeps in one of its slots, as descriptors and masks do. A change that the map takes
/// is told to the instance's watchers as a change of its property "annotations". A frozen instance takes no first
/// annotation, which would change the slot; once it has a map, the map decides.
class WSHARED_API slot_annotations {
public:
    slot_annotations(Any const& instance, uint32_t slot) noexcept;

    annotation_table table() const noexcept;
    /// An empty name changes nothing.
    void set(String const& name, Any value) const;
    void remove(String const& name) const;

private:
    void announce() const;

    Any const& _instance;
    uint32_t _slot;
};

} // namespace zelk::internal
