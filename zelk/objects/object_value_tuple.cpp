/*
 * Builds tuples and the argument packs of variadic calls, which share one class and differ by a
 * flag. A tuple made without an element type derives it from its items at the first query and
 * stores it under the data lock. Copies, slices and deep copies pass no type to `make_tuple_of`,
 * so they start without one.
 */
#include "zelk/objects/object_value_tuple.h"

#include "zelk/classes/Class.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/type_masks.h"

#include <mutex>

namespace zelk::internal {
namespace {

constinit static_object<object_value_tuple> g_empty;

} // namespace

constinit object_value* const g_value_tuple_empty = &g_empty.object;

object_value_tuple::object_value_tuple(Any elementsType, any_vector items, bool pack) noexcept
    : object_value_sequence(KIND, std::move(elementsType), std::move(items)), _pack(pack)
{}

Type object_value_tuple::elements_type() const
{
    {
        // Held only for this look at the stored type: the block ends before the items' classes are
        // gathered, so that work runs outside this lock.
        std::lock_guard const lock(data_lock());
        if (object_of(_elementsType))
            return unchecked_cast<Type>(_elementsType);
    }
    any_vector classes;
    for (Any const& item : copy_items_unsafe())
        classes.push_back(class_of(item));
    // A tuple without items has no classes to unite, so its element type is Untyped.
    Type const computed = classes.empty() ? Untyped::getType() : type_union_of_unsafe(classes);

    std::lock_guard const lock(data_lock());
    // Another thread may have stored a type while the lock was free. The first one stored stays,
    // and both callers return it.
    if (!object_of(_elementsType))
        const_cast<object_value_tuple*>(this)->_elementsType = computed;
    return unchecked_cast<Type>(_elementsType);
}

Tuple_Generic object_value_tuple::copy() const
{
    return unchecked_cast<Tuple_Generic>(make_tuple_of(copy_items_unsafe()));
}

Tuple_Generic object_value_tuple::sliced(int64_t from, int64_t to) const
{
    return unchecked_cast<Tuple_Generic>(make_tuple_of(copy_slice(from, to)));
}

Result<Tuple_Generic> object_value_tuple::deepcopy() const
{
    // What a placeholder loads as takes its slot too, so that the next copy need not load it again.
    any_vector clones = copy_and_load_items();
    ZELK_TRY(clone_items(clones, "Unable to copy the child element: {}."));
    return unchecked_cast<Tuple_Generic>(make_tuple_of(std::move(clones)));
}

Result<None> object_value_tuple::swap(object_value_tuple& other)
{
    // Checked before anything moves: with lengths 2 and 3 the Error comes back and both tuples
    // keep their items.
    if (length() != other.length())
        return Error("Items counts mismatch.");
    swap_items(other);
    return {};
}

any_vector object_value_tuple::take_items_unsafe()
{
    any_vector items;
    std::lock_guard const lock(data_lock());
    // Only the items move out, not the vector: a tuple of three still has three slots afterwards.
    items.reserve(_items.size());
    for (Any& item : _items)
        items.push_back(std::move(item));
    return items;
}

Any make_tuple_of(any_vector items, Any elementsType)
{
    return adopt(new object_value_tuple(std::move(elementsType), std::move(items)));
}

void object_value_tuple::exchange_item_unsafe(size_t index, Any& item) noexcept
{
    using std::swap;
    swap(_items[index], item);
}

Any create_ellipsis(Type elementsType, uint64_t count)
{
    // A count of 3 gives three empty slots. The type is passed in because the empty items could
    // not tell it.
    return adopt(new object_value_tuple(std::move(elementsType), any_vector(std::vector<Any>(count)), true));
}

void assign_ellipsis_item(int32_t index, Any const& pack, Any item)
{
    // What the slot held leaves with the argument.
    object_as<object_value_tuple>(pack).exchange_item_unsafe(static_cast<size_t>(index), item);
}

void assign_ellipsis_item(int32_t index, Any const& pack, Any const& item, Type const& type)
{
    if (type.matches(item))
        return assign_ellipsis_item(index, pack, item);
    Any coerced = coerce(item, type);
    // A coercion may answer with a computed value, even one that yields another, so it is
    // unwrapped until the error check below sees the final result.
    while (is_kind(coerced, ObjectType::COMPUTED))
        coerced = result_unwrap_lazy(coerced);
    if (is_error_result(coerced))
        throw result_error(coerced);
    assign_ellipsis_item(index, pack, std::move(coerced));
}

} // namespace zelk::internal
