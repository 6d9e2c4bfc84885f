#pragma once

#include "zelk/internal/object_value_sequence.h"

namespace zelk::internal {

/// A growable sequence. Each change tells the watchers, after the list is unlocked.
class WSHARED_API object_value_list final : public object_value_sequence {
public:
    static constexpr ObjectType KIND = ObjectType::LIST;

    /// `elementsType` is a Type, or empty for `Any`.
    explicit object_value_list(Any elementsType = {}, any_vector items = {}) noexcept;

    Type elements_type() const override;

    /// False when the list is frozen.
    bool append(Any item);

    /// Removes up to `count` items from `index` on.
    Result<None> remove_at(int64_t index, uint64_t count);

    /// False when the list is frozen and not empty.
    bool clear();
};

/// A new list of the items, of `Any` unless a Type is given.
WSHARED_API Any make_list_of(any_vector items, Any elementsType = {});

} // namespace zelk::internal
