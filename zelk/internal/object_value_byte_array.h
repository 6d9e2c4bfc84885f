#pragma once

#include "zelk/core/Any.h"

#include <string_view>

namespace zelk::internal {

/// An immutable run of bytes.
class WSHARED_API object_value_byte_array final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::BYTE_ARRAY;

    /// An object with a reference for the caller that holds a copy of `bytes`, followed by a zero.
    static object_value_byte_array* create(std::string_view bytes);
    /// A new object over bytes that `source` owns, which it keeps alive.
    static object_value_byte_array* create_view(std::string_view bytes, Any source);

    constexpr explicit object_value_byte_array(immortal_t tag) noexcept : object_value(KIND, tag), _bytes("") {}

    std::string_view bytes() const noexcept { return _bytes; }

private:
    object_value_byte_array(std::string_view bytes, Any source) noexcept;
    void release_contents() noexcept override;

    std::string_view _bytes;
    Any _source;
};

} // namespace zelk::internal
