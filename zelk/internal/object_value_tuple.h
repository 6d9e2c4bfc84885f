#pragma once

#include "zelk/internal/object_value_sequence.h"

namespace zelk::internal {

/// A sequence whose length is fixed when it is made. It ignores the frozen flag.
class WSHARED_API object_value_tuple : public object_value_sequence {
public:
    static constexpr ObjectType KIND = ObjectType::TUPLE;

    /// `elementsType` is a Type, or empty to have it worked out from the items.
    explicit object_value_tuple(Any elementsType, any_vector items) noexcept;

    /// The type given, or else the union of the classes that the items had when it was first asked for.
    Type elements_type() const override;
};

/// A new tuple of the items. With a Type, it serves as an argument pack.
WSHARED_API Any make_tuple_of(any_vector items, Any elementsType = {});

} // namespace zelk::internal
