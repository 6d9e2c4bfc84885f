#pragma once

#include <type_traits>

namespace zelk::internal {

/// The lists that the allocator keeps of its pages and its large blocks run through members of their items, so that
/// keeping an item in a list takes no memory beside it and any item leaves its list at once.

/// Links `added` into a list through its members `next` and `previous`, at `at`: the list's head, where `before` is
/// null, or the `next` of `before`.
template <auto next, auto previous, class Item>
void link(Item& added, Item*& at, std::type_identity_t<Item>* before) noexcept
{
    added.*previous = before;
    added.*next = at;
    if (at)
        at->*previous = &added;
    at = &added;
}

/// Takes `removed` out of the list whose head is `head`.
template <auto next, auto previous, class Item>
void unlink(Item& removed, Item*& head) noexcept
{
    if (removed.*previous)
        removed.*previous->*next = removed.*next;
    else
        head = removed.*next;
    if (removed.*next)
        removed.*next->*previous = removed.*previous;
}

} // namespace zelk::internal
