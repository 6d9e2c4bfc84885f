/*
 * Asks the owner of a placeholder for the value at the placeholder's index. Both public calls
 * share one path, which takes hold of the weakly held owner, prefers a loader found among the
 * members of its class, and otherwise calls the owner's method by name.
 */
#include "zelk/objects/object_value_external.h"

#include "zelk/core/BadAlloc.h"
#include "zelk/core/Error.h"
#include "zelk/core/results.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/class_members.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_weak_ref.h"

#include <new>

namespace zelk::internal {
namespace {

constinit meta_method<Any> const $loadObject{"loadObject"};
constinit meta_method<Any> const $loadedObject{"loadedObject"};

/// The loading method that the owner's class implements, when nothing of the owner's own can stand in its way.
Any const* class_loader(Any const& owner, Magic slot)
{
    if (!is_kind(owner, ObjectType::INSTANCE) || object_of(owner)->has_dynamic_methods())
        return nullptr;
    return member_class_of(owner).members().magic(slot);
}

} // namespace

object_value_external::object_value_external(Any const& owner, int64_t index, bool weak) noexcept
    : weak_ref_builtin(KIND, owner), _index(index), _weak(weak)
{}

Any object_value_external::load() const
{
    return ask_owner(Magic::LOAD_OBJECT, $loadObject);
}

Any object_value_external::loaded() const
{
    return ask_owner(Magic::LOADED_OBJECT, $loadedObject);
}

Any object_value_external::ask_owner(Magic slot, meta_method_untyped method) const
{
    // The local handle keeps the owner alive while its loader runs.
    Any const owner = resolve();
    Any const* loader = class_loader(owner, slot);
    // What the named method answers is returned as it is; the weak wrapping below applies to a
    // class loader's answer.
    if (!loader)
        return call_method(owner, method, _index);
    Any const index(_index);
    Any value = call_member(*loader, owner, argument_array(index));
    // An Error passes unwrapped, so that the caller can recognise it even when the placeholder is
    // weak.
    if (!_weak || Error::cast(value))
        return value;
    try {
        return make_weak_ref(value);
    } catch (std::bad_alloc const&) {
        // Running out of memory here becomes a returned value, not an exception.
        return BadAlloc();
    }
}

} // namespace zelk::internal
