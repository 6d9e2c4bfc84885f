#pragma once

#include "zelk/internal/object_value_sequence.h"

namespace zelk {
class Tuple_Generic;
}

namespace zelk::internal {

/// A sequence whose length is fixed when it is made. It ignores the frozen flag.
class WSHARED_API object_value_tuple : public object_value_sequence {
public:
    static constexpr ObjectType KIND = ObjectType::TUPLE;

    /// `elementsType` is a Type, or empty to have it worked out from the items.
    explicit object_value_tuple(Any elementsType, any_vector items) noexcept;

    /// The type given, or else the union of the classes that the items had when it was first asked for.
    Type elements_type() const override;

    // New tuples, which work out their element types from their own items.

    Tuple_Generic copy() const;
    Tuple_Generic sliced(int64_t from, int64_t to = INT64_MAX) const;
    Result<Tuple_Generic> deepcopy() const;

    /// Exchanges the items with those of a tuple of the same length.
    Result<None> swap(object_value_tuple& other);

    /// Hands over the items and leaves the slots empty, without a message.
    any_vector take_items_unsafe();
};

/// A new tuple of the items. With a Type, it serves as an argument pack.
WSHARED_API Any make_tuple_of(any_vector items, Any elementsType = {});

} // namespace zelk::internal
