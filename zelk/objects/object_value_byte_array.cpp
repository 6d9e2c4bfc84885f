/*
 * Makes immutable byte runs whose bytes sit right behind the object in one allocation or belong to
 * something else. A copy goes through `allocate`, which sets up the block, its final zero and the
 * view over it before the bytes are filled in. Views and slices allocate only the object and hold
 * on to a source. Empty slices share one static object.
 */
#include "zelk/objects/object_value_byte_array.h"

#include "zelk/objects/shared_objects.h"

#include <algorithm>

namespace zelk::internal {
namespace {

constinit static_object<object_value_byte_array> g_empty;

} // namespace

constinit object_value* const g_value_byte_array_empty = &g_empty.object;

object_value_byte_array::object_value_byte_array(std::string_view bytes, bool terminated, Any source) noexcept
    : object_value(KIND), _bytes(bytes), _source(std::move(source)), _terminated(terminated)
{}

object_value_byte_array* object_value_byte_array::allocate(size_t size, bool terminated)
{
    // The spare byte also keeps an empty array from pointing past its block.
    auto* object = new (trailing_bytes{spans::checked_size(size, 1, 1)}) object_value_byte_array({}, terminated, {});
    object->own_bytes()[size] = '\0';
    object->_bytes = {object->own_bytes(), size};
    return object;
}

object_value_byte_array* object_value_byte_array::create(std::string_view bytes, bool terminated)
{
    auto* object = allocate(bytes.size(), terminated);
    std::copy(bytes.begin(), bytes.end(), object->own_bytes());
    return object;
}

object_value_byte_array* object_value_byte_array::create_view(std::string_view bytes, bool terminated, Any source)
{
    return new object_value_byte_array(bytes, terminated, std::move(source));
}

object_value_byte_array& object_value_byte_array::shared_empty() noexcept
{
    return g_empty.object;
}

Any object_value_byte_array::slice(std::string_view part) const
{
    if (part.empty())
        return adopt(&g_empty.object);
    // If B is cut from A and C from B, both hold A, so B can die before C. An array without a
    // source is held itself.
    return adopt(create_view(part, false, object_of(_source) ? _source : share(this)));
}

void object_value_byte_array::release_contents() noexcept
{
    _source = {};
}

} // namespace zelk::internal
