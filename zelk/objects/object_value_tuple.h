#pragma once

#include "zelk/objects/object_value_sequence.h"

namespace zelk {
class Tuple_Generic;
}

namespace zelk::internal {

/// A sequence whose length is fixed when it is made. It ignores the frozen flag.
class WSHARED_API object_value_tuple : public object_value_sequence {
public:
    static constexpr ObjectType KIND = ObjectType::TUPLE;

    /// `elementsType` is a Type, or empty to have it worked out from the items.
    explicit object_value_tuple(Any elementsType, any_vector items, bool pack = false) noexcept;
    /// The shared empty tuple.
    constexpr explicit object_value_tuple(immortal_t tag) noexcept : object_value_sequence(KIND, tag), _pack(false) {}

    /// Whether it holds the remaining arguments of a call; no other tuple is one, whatever its items.
    bool is_pack() const noexcept { return _pack; }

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
    /// Exchanges `item` with the item at `index` of a tuple that no other thread sees yet, without a message.
    void exchange_item_unsafe(size_t index, Any& item) noexcept;

private:
    bool const _pack;
};

/// A new tuple of the items.
WSHARED_API Any make_tuple_of(any_vector items, Any elementsType = {});

/// An argument pack is a tuple marked as one.
using object_value_ellipsis = object_value_tuple;

/// A new argument pack of `count` empty items, which are to be of `elementsType`. The call adapters of variadic
/// functions fill it with `assign_ellipsis_item`.
WSHARED_API Any create_ellipsis(Type elementsType, uint64_t count);
/// Stores `item` as item `index` of a pack that `create_ellipsis` made, as it is. The index must be below the count.
WSHARED_API void assign_ellipsis_item(int32_t index, Any const& pack, Any item);
/// Stores `item`, or else its coercion to `type`. A coercion that fails throws its Error and stores nothing.
WSHARED_API void assign_ellipsis_item(int32_t index, Any const& pack, Any const& item, Type const& type);

} // namespace zelk::internal
