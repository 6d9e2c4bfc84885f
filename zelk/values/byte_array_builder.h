#pragma once

#include "zelk/base/part_list.h"
#include "zelk/values/ByteArray.h"

namespace zelk {

/// Gathers bytes into one ByteArray, which takes one allocation. Arrays and static bytes are not copied until then.
///
/// It serves one thread at a time, also for `build`. An append that throws `std::bad_alloc` changes nothing.
class WSHARED_API byte_array_builder {
public:
    byte_array_builder() = default;
    byte_array_builder(byte_array_builder const& other) { append(other.build()); }
    byte_array_builder(byte_array_builder&&) noexcept = default;
    byte_array_builder& operator=(byte_array_builder const& other) { return *this = byte_array_builder(other); }

    /// Exchanges the contents.
    byte_array_builder& operator=(byte_array_builder&& other) noexcept
    {
        swap(other);
        return *this;
    }

    byte_array_builder& append(ByteArray const& bytes);
    byte_array_builder& append(char byte) { return append(&byte, 1); }
    byte_array_builder& append(char const* text);
    byte_array_builder& append(char const* bytes, size_t length);
    /// The bytes must stay as they are until `build`.
    byte_array_builder& append_static(char const* bytes, size_t length);

    /// A new array, or the shared empty one. The builder then holds it as its one part.
    ByteArray build() const;
    operator ByteArray() const { return build(); }

    uint64_t length() const noexcept { return _parts.length(); }
    bool empty() const noexcept { return length() == 0; }
    void clear() noexcept { _parts.clear(); }
    void swap(byte_array_builder& other) noexcept { _parts.swap(other._parts); }

private:
    mutable internal::part_list<char> _parts;
};

} // namespace zelk
