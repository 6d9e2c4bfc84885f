#pragma once

#include "zelk/base/span_algorithms.h"
#include "zelk/core/Any.h"

#include <string_view>

namespace zelk::internal {

/// An immutable run of bytes, which lie in its own allocation or elsewhere.
class WSHARED_API object_value_byte_array final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::BYTE_ARRAY;

    /// A new object that holds a copy of `bytes`, followed by a zero if it is `terminated`.
    static object_value_byte_array* create(std::string_view bytes, bool terminated = false);

    /// A new object with room for `size` bytes.
    template <std::same_as<char> Unit>
    static spans::blank<Unit> create_blank(size_t size)
    {
        auto* object = allocate(size, false);
        return {adopt(object), object->own_bytes()};
    }

    /// A new object over bytes that it does not own: a literal, a caller's view, or bytes of `source`, which it keeps
    /// alive. `terminated` says that a zero follows them.
    static object_value_byte_array* create_view(std::string_view bytes, bool terminated, Any source = {});

    static object_value_byte_array& shared_empty() noexcept;

    constexpr explicit object_value_byte_array(immortal_t tag) noexcept
        : object_value(KIND, tag), _bytes(""), _terminated(false)
    {}

    std::string_view bytes() const noexcept { return _bytes; }
    /// Whether the object promises a zero after its last byte.
    bool is_null_terminated() const noexcept { return _terminated; }
    /// Whether the bytes lie in the object's own allocation.
    bool owns_bytes() const noexcept { return _bytes.data() == own_bytes(); }

    /// Orders by the bytes as unsigned numbers: the sign of the answer orders the two, and arrays equal over the
    /// shorter size answer the difference of their sizes.
    static int64_t compare(object_value_byte_array const& a, object_value_byte_array const& b) noexcept
    {
        return spans::compare_bytes(a.bytes(), b.bytes());
    }

    /// An array over `part`, a run of this one's bytes. It holds their owner, so that slices form no chains.
    Any slice(std::string_view part) const;

private:
    object_value_byte_array(std::string_view bytes, bool terminated, Any source) noexcept;

    static object_value_byte_array* allocate(size_t size, bool terminated);

    char* own_bytes() const noexcept { return reinterpret_cast<char*>(const_cast<object_value_byte_array*>(this) + 1); }
    void release_contents() noexcept override;

    std::string_view _bytes;
    Any _source;
    bool _terminated;
};

// The forms that differ by owning their bytes or by a zero after them are this one class.
using object_value_byte_array_slice = object_value_byte_array;
using object_value_byte_array_static = object_value_byte_array;
using object_value_byte_array_with_null = object_value_byte_array;

} // namespace zelk::internal
