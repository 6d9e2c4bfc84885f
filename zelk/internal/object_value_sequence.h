#pragma once

#include "zelk/internal/any_vector.h"

namespace zelk::internal {

/// What lists and tuples share: items in order, indexes that may count from the end, and an element type.
/// The items are never checked against that type here; the handles do that.
class WSHARED_API object_value_sequence : public object_value {
public:
    size_t length() const noexcept;
    bool is_empty() const noexcept { return length() == 0; }

    /// The item, or an Error for an index out of range.
    Any at(int64_t index) const;
    Any at_or(int64_t index, Any const& fallback) const;

    /// The items as they are stored.
    any_vector copy_items_unsafe() const;

    virtual Type elements_type() const = 0;

protected:
    object_value_sequence(ObjectType kind, Any elementsType, any_vector items) noexcept;

    void on_release_last_strong() noexcept override;
    void release_contents() noexcept override;

    /// Turns a negative index into the one counted from the front, and says whether it is in range. Needs the lock.
    bool adjust_index(int64_t& index) const noexcept;
    static Error index_out_of_range(int64_t index);

    Any _elementsType; ///< a Type, or empty
    any_vector _items;
};

/// The object of a list or a tuple, else null.
inline object_value_sequence* sequence_object_of(Any const& value) noexcept
{
    bool const isSequence = is_kind(value, ObjectType::LIST) || is_kind(value, ObjectType::TUPLE);
    return isSequence ? &object_as<object_value_sequence>(value) : nullptr;
}

/// The items of a list or a tuple, as they are stored; none for any other value.
inline any_vector items_of(Any const& value)
{
    auto const* sequence = sequence_object_of(value);
    return sequence ? sequence->copy_items_unsafe() : any_vector();
}

} // namespace zelk::internal
