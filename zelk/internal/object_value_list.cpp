/*
 * Changes a sequence inside a change_scope and commits it with a message that describes the
 * change. Removed items are moved into a vector declared before the scope, so they are destroyed
 * after it has ended and not under its lock.
 */
#include "zelk/internal/object_value_list.h"

#include "zelk/core/Error.h"
#include "zelk/internal/change_scope.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

#include <algorithm>

namespace zelk::internal {

object_value_list::object_value_list(Any elementsType, any_vector items) noexcept
    : object_value_sequence(KIND, std::move(elementsType), std::move(items))
{}

Type object_value_list::elements_type() const
{
    return object_of(_elementsType) ? unchecked_cast<Type>(_elementsType) : Any::getType();
}

bool object_value_list::append(Any item)
{
    if (is_frozen())
        return false;
    change_scope change(*this);
    size_t const index = _items.size();
    // The message needs a reference of its own: the list may lose the item as soon as it is unlocked.
    _items.push_back(has_watchers() ? Any(item) : std::move(item));
    // The payload pairs position and item: appending to a list of 3 reports index 3.
    change.commit(MessageId::SEQUENCE_INSERTED, [&] { return make_list_of({index, item}); });
    return true;
}

Result<None> object_value_list::remove_at(int64_t index, uint64_t count)
{
    if (is_frozen())
        return Error::frozen();
    any_vector removed;
    change_scope change(*this);
    if (!adjust_index(index)) {
        change.unlock();
        return index_out_of_range(index);
    }
    // The count is cut to what is left: with 5 items, index 3 and count 10, min(10, 2) removes 2,
    // and the message reports 2.
    removed = _items.extract(index, std::min(count, _items.size() - index));
    change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({index, removed.size()}); });
    return {};
}

bool object_value_list::clear()
{
    any_vector removed;
    change_scope change(*this);
    // Tested before the frozen state, as clearing an empty list changes nothing.
    if (_items.empty())
        return true;
    if (is_frozen())
        return false;
    removed = std::move(_items);
    change.commit(MessageId::SEQUENCE_CLEARED);
    return true;
}

Any make_list_of(any_vector items, Any elementsType)
{
    return adopt(new object_value_list(std::move(elementsType), std::move(items)));
}

} // namespace zelk::internal
