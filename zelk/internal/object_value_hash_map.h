#pragma once

#include "zelk/internal/object_value_keyed.h"

namespace zelk::internal {

/// A map from immutable keys to values. Each change tells the watchers, after the map is unlocked.
class WSHARED_API object_value_hash_map final : public object_value_keyed {
public:
    static constexpr ObjectType KIND = ObjectType::HASH_MAP;

    /// Each type is a Type, or empty for `I_Immutable` and `Any`.
    explicit object_value_hash_map(Any keysType = {}, Any valuesType = {}, table pairs = {}) noexcept;

    Type values_type() const;
    Any get(Any const& key, Any const& fallback) const;

    /// False when the map is frozen and does not hold that value already.
    bool set(Any const& key, Any value);

    /// The value removed; empty when the key is missing or the map frozen.
    Any remove(Any const& key);

private:
    void release_contents() noexcept override;

    Any _valuesType;
};

} // namespace zelk::internal
