#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/core/Union.h"

#include <optional>
#include <string>
#include <typeinfo>

namespace zelk {

class I_Iterator_Generic;
class I_Sequence_Generic;

namespace internal {

/// What is known about a native type without a value of it.
struct boxed_traits {
    std::type_info const& type;
    size_t size;
    bool is_const;
    bool is_cloneable;
    bool is_sequence;
    /// Each is null where it does not apply. A set has elements and keys; a map has all three.
    type_function elements_type;
    type_function keys_type;
    type_function values_type;
};

/// A native value held in an object, whatever its type. `object_value_boxed` implements it for one.
///
/// Every operation may be called from any thread, and takes the object's lock itself. What the native type cannot do
/// has a neutral answer: nothing, false, or the Error "Not supported.".
class WSHARED_API object_value_boxed_base : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::BOXED;

    boxed_traits const& traits() const noexcept { return m_traits; }

    /// The text lives as long as the process.
    char const* native_type_name() const;
    size_t value_size() const noexcept { return m_traits.size; }
    bool is_const_value() const noexcept { return m_traits.is_const; }

    /// Whether the native type and its constness are the same.
    bool is_of(boxed_traits const& other) const noexcept;

    /// The cast mask that the class has, or will have once it is made.
    enum_set<CastBit> cast_bits() const noexcept;

    /// The class of the native type, which the first call makes.
    virtual Class_Generic const& boxed_class() const = 0;

    /// The address of the value inside the object, which also identifies the box in its display. No lock guards it,
    /// and the frozen flag is not tested.
    virtual void* raw_value_pointer() const noexcept = 0;

    /// A new object with a copy of the value; an empty handle if the type has no copies.
    virtual Any clone_value() const = 0;

    Result<None> assign_value(Any const& other);
    Result<None> swap_value(Any const& other);
    /// What these two answer for a value of another native type.
    static Result<None> types_mismatch();

    /// The sameness of boxes: whether `other` is a box of the same native type holding an equal value, which for a
    /// pointer is the same pointer. A box of a type that `is_never_same` marks answers false, also for itself.
    bool equals_value(Any const& other) const;

    /// One of the `ORDER_` values. Objects that are not of the same native type are ordered by address.
    int32_t compare_value(Any const& other) const;

    virtual std::optional<bool> convert_to_bool() const = 0;
    virtual std::optional<int64_t> convert_to_integer() const = 0;
    virtual std::optional<double> convert_to_float() const = 0;
    /// In UTF-8.
    virtual std::optional<std::string> convert_to_string() const = 0;

    // Reading a container. A negative index counts from the end.

    virtual std::optional<uint64_t> item_count() const;
    /// An element, or for a map a key.
    virtual bool contains_item(Any const& item) const;
    /// For an index out of range, `fallback` if that is given and else an Error.
    virtual Any item_at(int64_t index, std::optional<Any> const& fallback) const;
    virtual Any get_item(Any const& key, Any const& fallback) const;

    /// Walks the elements that the container has now; those of a map are tuples of a key and a value.
    I_Iterator_Generic iterate() const;
    I_Sequence_Generic key_list() const;
    I_Sequence_Generic value_list() const;

    // Changing a container. An item is converted as an argument is. A frozen box refuses every change.

    virtual Result<None> clear_items();

    virtual Result<None> append_item(Any const& item);
    /// An index beyond either end stands for that end.
    virtual Result<None> append_item_at(int64_t index, Any const& item);
    virtual Result<None> set_item_at(int64_t index, Any const& item);
    virtual Result<Any> pop_item_at(int64_t index);
    virtual Result<None> remove_items_at(int64_t index, int64_t count);
    virtual Result<Boolean> remove_one_item(Any const& item);

    virtual Result<Boolean> insert_item(Any const& item);
    virtual Result<Boolean> remove_item(Any const& item);

    virtual Result<None> set_item(Any const& key, Any const& value);
    /// The value that was removed, or None.
    virtual Result<Any> remove_key(Any const& key);

protected:
    explicit object_value_boxed_base(boxed_traits const& traits) noexcept : object_value(KIND), m_traits(traits) {}

    // `other` is a different box of the same native type. The first two answer false if the type does not allow it.

    virtual bool copy_from(object_value_boxed_base const& other) = 0;
    /// Both boxes are locked for these three.
    virtual bool swap_locked(object_value_boxed_base& other) = 0;
    virtual bool equals_locked(object_value_boxed_base const& other) const = 0;
    virtual std::partial_ordering compare_locked(object_value_boxed_base const& other) const = 0;

    /// The elements of a container at one moment. For a map `items` are the keys.
    struct contents {
        any_vector items;
        any_vector values;
    };
    virtual contents copy_contents() const;

private:
    /// The box in `value`, if it is of the same native type.
    object_value_boxed_base* sibling_in(Any const& value) const noexcept;

    boxed_traits const& m_traits;
};

/// The name of a native type, kept for the life of the process.
WSHARED_API char const* native_type_name(std::type_info const& type);

/// The one iterator that is exhausted from the start.
WSHARED_API I_Iterator_Generic const& empty_iterator();

} // namespace internal
} // namespace zelk
