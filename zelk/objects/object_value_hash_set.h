#pragma once

#include "zelk/objects/object_value_keyed.h"

namespace zelk {
class HashSet_Generic;
}

namespace zelk::internal {

/// A set of immutable items. Each change tells the watchers, after the set is unlocked.
class WSHARED_API object_value_hash_set final : public object_value_keyed {
public:
    static constexpr ObjectType KIND = ObjectType::HASH_SET;

    /// `elementsType` is a Type, or empty for `I_Immutable`.
    explicit object_value_hash_set(Any elementsType = {}, table&& items = {}) noexcept;

    any_vector to_list() const { return keys(); }
    table copy_items() const { return copy_pairs_unsafe(); }

    // New sets of the same element type.

    HashSet_Generic copy() const;
    /// Items whose clones are equal become one.
    Result<HashSet_Generic> deepcopy() const;

    /// Adds the items that are new, and then tells of each item given but those fast-equal to the one stored. False
    /// when the set is frozen.
    bool extend(table items);

    // Changes for which the caller tests the frozen flag.

    /// Whether the item was added. An Error never is.
    bool insert(Any const& item);
    /// Whether an equal item was there.
    bool remove(Any const& item);
    /// Exchanges the set's items with those given.
    void replace(table&& items);
    /// Exchanges the items; each set keeps its element type.
    void swap(object_value_hash_set& other) { swap_pairs(other); }
};

} // namespace zelk::internal
