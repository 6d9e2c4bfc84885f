#pragma once

#include "zelk/objects/object_value_keyed.h"

namespace zelk {
class HashMap_Generic;
}

namespace zelk::internal {

/// A map from immutable keys to values. Each change tells the watchers, after the map is unlocked.
class WSHARED_API object_value_hash_map final : public object_value_keyed {
public:
    static constexpr ObjectType KIND = ObjectType::HASH_MAP;

    /// Each type is a Type, or empty for `I_Immutable` and `Any`.
    explicit object_value_hash_map(Any keysType = {}, Any valuesType = {}, table&& pairs = {}) noexcept;

    Type values_type() const;
    /// The Type given, as it is stored: empty for `Any`.
    Any const& values_mask() const noexcept { return _valuesType; }
    /// The Type of the tuples of a key and a value.
    Type elements_type() const;

    /// An external value is loaded, and unless that fails the loaded value takes its place.
    Any get(Any const& key, Any const& fallback) const;
    /// The values as they are stored, in the order of `keys`.
    any_vector values() const;
    /// A new tuple for each pair.
    any_vector toList() const;
    /// The pairs with the external values loaded. A pair whose value fails to load is left out.
    table copy_and_load_pairs() const;

    // New maps of the same types, which share the keys.

    HashMap_Generic copy() const;
    Result<HashMap_Generic> deepcopy() const;

    /// False when the map is frozen and does not hold that value already.
    bool set(Any const& key, Any value);
    /// Stores `value` only while the key holds `expected`, that very object (an empty handle for a missing key), so
    /// that a caller may work out the value unlocked and store it if nobody came first. False when the key holds
    /// something else or the map is frozen.
    bool set_if_holds(Any const& key, Any const& expected, Any value);
    /// Stores all the pairs, and then tells of each that changed the map. False when the map is frozen.
    bool extend(table pairs);
    /// The value removed; empty when the key is missing or the map frozen.
    Any remove(Any const& key);
    /// Exchanges the pairs; each map keeps its types. False when either is frozen.
    bool swap(object_value_hash_map& other);

private:
    /// Whether an instance is stored already by its own judgement, which must not run under the lock.
    bool holds_same_instance(Any const& key, Any const& value) const;
    Any load(Any const& key, Any const& external) const;
    void release_contents() noexcept override;

    Any _valuesType;
};

} // namespace zelk::internal
