/*
 * Resolves a placeholder by calling "loadObject" or "loadedObject" on its weakly held owner with
 * the stored index.
 */
#include "zelk/internal/object_value_external.h"

#include "zelk/internal/object_value_weak_ref.h"
#include "zelk/internal/object_walk.h"
#include "zelk/modules/method_access.h"

namespace zelk::internal {
namespace {

constinit meta_method<Any> const $loadObject{"loadObject"};
constinit meta_method<Any> const $loadedObject{"loadedObject"};

} // namespace

object_value_external::object_value_external(Any const& owner, int64_t index, bool weak)
    : object_value(KIND), _owner(make_weak_ref(owner)), _index(index), _weak(weak)
{}

Any object_value_external::load() const
{
    return ask_owner($loadObject);
}

Any object_value_external::loaded() const
{
    return ask_owner($loadedObject);
}

Any object_value_external::ask_owner(meta_method_untyped method) const
{
    // This local reference keeps the owner alive during the call.
    Any const owner = unwrap(_owner);
    Any const value = call_method(owner, method, _index);
    // An error result is passed on as it is, and so is an answer for which cached_method_of()
    // finds no method on the owner.
    return _weak && !is_error_result(value) && cached_method_of(owner, method) ? make_weak_ref(value) : value;
}

void object_value_external::release_contents() noexcept
{
    _owner = {};
}

} // namespace zelk::internal
