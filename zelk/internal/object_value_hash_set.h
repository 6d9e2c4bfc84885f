#pragma once

#include "zelk/internal/object_value_keyed.h"

namespace zelk::internal {

/// A set of immutable items. Each change tells the watchers, after the set is unlocked.
class WSHARED_API object_value_hash_set final : public object_value_keyed {
public:
    static constexpr ObjectType KIND = ObjectType::HASH_SET;

    /// `elementsType` is a Type, or empty for `I_Immutable`.
    explicit object_value_hash_set(Any elementsType = {}, table items = {}) noexcept;

    /// False when the set is frozen and does not hold the item already.
    bool insert(Any const& item);
};

} // namespace zelk::internal
