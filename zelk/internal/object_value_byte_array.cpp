/*
 * Builds immutable byte objects, either with a copy of the bytes placed right behind the object in
 * one allocation or as a view that a source object keeps valid; empty copies share one static
 * object.
 */
#include "zelk/internal/object_value_byte_array.h"

#include <algorithm>

namespace zelk::internal {
namespace {

constinit static_object<object_value_byte_array> g_empty;

} // namespace

object_value_byte_array::object_value_byte_array(std::string_view bytes, Any source) noexcept
    : object_value(KIND), _bytes(bytes), _source(std::move(source))
{}

object_value_byte_array* object_value_byte_array::create(std::string_view bytes)
{
    if (bytes.empty())
        return &g_empty.object;
    // The extra byte is for the closing zero: 5 bytes ask for 6.
    auto* object = new (trailing_bytes{bytes.size() + 1}) object_value_byte_array({}, {});
    auto* own = reinterpret_cast<char*>(object + 1);
    *std::ranges::copy(bytes, own).out = '\0';
    object->_bytes = {own, bytes.size()};
    return object;
}

object_value_byte_array* object_value_byte_array::create_view(std::string_view bytes, Any source)
{
    return new object_value_byte_array(bytes, std::move(source));
}

void object_value_byte_array::release_contents() noexcept
{
    _source = {};
}

} // namespace zelk::internal
