/*
 * Collects byte parts and joins them into a single array on demand. The appends differ in how the
 * part list takes the bytes, and a null pointer adds nothing. `build` is const but still rewrites
 * the part list.
 */
#include "zelk/values/byte_array_builder.h"

#include "zelk/objects/object_value_byte_array.h"

#include <algorithm>

namespace zelk {

using namespace internal;

byte_array_builder& byte_array_builder::append(ByteArray const& bytes)
{
    _parts.add_value(bytes, bytes.size());
    return *this;
}

byte_array_builder& byte_array_builder::append(char const* text)
{
    if (text)
        _parts.add_copy(text);
    return *this;
}

byte_array_builder& byte_array_builder::append(char const* bytes, size_t length)
{
    if (bytes)
        _parts.add_copy({bytes, length});
    return *this;
}

byte_array_builder& byte_array_builder::append_static(char const* bytes, size_t length)
{
    if (bytes)
        _parts.add_static({bytes, length});
    return *this;
}

ByteArray byte_array_builder::build() const
{
    // Without bytes the parts stay untouched.
    if (empty())
        return {};
    auto blank = object_value_byte_array::create_blank<char>(length());
    _parts.write(blank.units, [](Any const& value, char* target) {
        std::string_view const bytes = object_as<object_value_byte_array>(value).bytes();
        std::copy(bytes.begin(), bytes.end(), target);
    });
    // This has to come before the return, whose move gives the handle away.
    _parts.collapse(blank.object);
    return unchecked_cast<ByteArray>(std::move(blank.object));
}

} // namespace zelk
