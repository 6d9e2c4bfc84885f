#include "zelk/objects/release_lines.h"

#include "zelk/memory/block_cache.h"
#include "zelk/memory/block_stream.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/watcher_list.h"

#include <algorithm>
#include <new>
#include <vector>

namespace zelk::internal {
namespace {

/// Marks an object of which the release drops a weak reference alone, which reads its counts and nothing more.
constexpr uintptr_t WEAK_ONLY = 1;

object_value const* object_in(uintptr_t entry) noexcept
{
    return reinterpret_cast<object_value const*>(entry & ~WEAK_ONLY);
}

} // namespace

bool release_lines::dies(uintptr_t entry) noexcept
{
    auto const& object = *object_in(entry);
    return (entry & WEAK_ONLY) == 0 && !object.is_static() && object._strong.load(std::memory_order_relaxed) == 1;
}

void release_lines::fetch_storage(object_value const& object) noexcept
{
    switch (object.type()) {
    case ObjectType::INSTANCE: {
        auto const& instance = static_cast<object_value_instance const&>(object);
        uint32_t const count = std::min<uint32_t>(instance.slot_count(), 2);
        for (uint32_t index = 0; index < count; ++index)
            fetch_for_release(object_of(instance.slot_unsafe(index)));
        break;
    }
    case ObjectType::LIST:
    case ObjectType::TUPLE: {
        auto const& items = static_cast<object_value_sequence const&>(object)._items;
        if (items.size() != 0) {
            fetch_line(items.data());
            fetch_line(items.data() + items.size() - 1);
        }
        break;
    }
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET: static_cast<object_value_keyed const&>(object)._pairs.fetch_storage(); break;
    default: break;
    }
}

template <class Visit>
void release_lines::for_each_held(object_value const& object, Visit const& visit) noexcept
{
    auto const visitValue = [&visit](Any const& value) {
        if (auto const* held = object_of(value))
            visit(reinterpret_cast<uintptr_t>(held));
    };
    switch (object.type()) {
    case ObjectType::INSTANCE: {
        auto const& instance = static_cast<object_value_instance const&>(object);
        for (uint32_t index = 0; index < instance.slot_count(); ++index)
            visitValue(instance.slot_unsafe(index));
        visitValue(instance._text);
        visitValue(instance._attachment);
        visitValue(instance._class);
        break;
    }
    case ObjectType::LIST:
    case ObjectType::TUPLE: {
        auto const& sequence = static_cast<object_value_sequence const&>(object);
        for (Any const& item : sequence._items)
            visitValue(item);
        visitValue(sequence._elementsType);
        break;
    }
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET: {
        // A pair goes value first, as its members are destroyed.
        auto const& keyed = static_cast<object_value_keyed const&>(object);
        for (auto const& pair : keyed._pairs) {
            visitValue(pair.value);
            visitValue(pair.key);
        }
        visitValue(keyed._keysType);
        break;
    }
    default: break;
    }
    // Its own watchers go after its contents; the list lets go of the object that they forward to first, then of each
    // registration. The prototype goes last.
    if (auto const* watchers = object._watchers.load(std::memory_order_relaxed)) {
        if (watchers->_receiver)
            visit(reinterpret_cast<uintptr_t>(watchers->_receiver) | WEAK_ONLY);
        for (watcher_list::entry const& registration : watchers->entries)
            visit(reinterpret_cast<uintptr_t>(registration.object()) | (registration.is_weak() ? WEAK_ONLY : 0));
    }
    if (auto const* prototype = object._prototype.load(std::memory_order_relaxed))
        visit(reinterpret_cast<uintptr_t>(prototype));
}

template <class Dying>
bool release_lines::walk(object_value const& root, uint64_t& sum, Dying const& dying) noexcept
{
    // Depth first, as the release goes: what an object holds is pushed in reverse, so that the first is read next.
    std::vector<uintptr_t> stack;
    try {
        stack.reserve(1024);
    } catch (std::bad_alloc const&) {
        return false;
    }
    auto const fetch = [](uintptr_t entry) { fetch_for_release(object_in(entry)); };

    block_stream ahead;
    stack.push_back(reinterpret_cast<uintptr_t>(&root));
    while (!stack.empty()) {
        if (stack.size() > HEADERS_AHEAD)
            fetch(stack[stack.size() - 1 - HEADERS_AHEAD]);
        if (stack.size() > STORAGE_AHEAD)
            if (uintptr_t const ahead = stack[stack.size() - 1 - STORAGE_AHEAD]; dies(ahead))
                fetch_storage(*object_in(ahead));
        uintptr_t const entry = stack.back();
        stack.pop_back();
        auto const& object = *object_in(entry);

        // The first line: its kind and whether it is immortal, whose counts mean nothing.
        sum += static_cast<uint64_t>(object.type());
        if (object.is_static())
            continue;
        // The second: its counts, and the pointers to its own members.
        sum += object._strong.load(std::memory_order_relaxed) + object._weak.load(std::memory_order_relaxed);
        sum += reinterpret_cast<uintptr_t>(object._watchers.load(std::memory_order_relaxed)) ^
               reinterpret_cast<uintptr_t>(object._prototype.load(std::memory_order_relaxed));
        if (!dies(entry))
            continue;
        object.meet(ahead);
        dying(object);
        size_t const mark = stack.size();
        try {
            for_each_held(object, [&](uintptr_t held) {
                fetch(held);
                stack.push_back(held);
            });
        } catch (std::bad_alloc const&) {
            return false;
        }
        std::reverse(stack.begin() + static_cast<ptrdiff_t>(mark), stack.end());
    }
    return true;
}

uint64_t release_lines::read(object_value const& root) noexcept
{
    uint64_t sum = 0;
    walk(root, sum, [](object_value const&) {});
    return sum;
}

std::vector<release_lines::blocks_of_size> release_lines::blocks(object_value const& root)
{
    std::vector<size_t> counts(block_cache::CLASSES_COUNT);
    auto const count = [&counts](size_t kind) {
        if (kind < counts.size())
            ++counts[kind];
    };
    uint64_t sum = 0;
    bool const walked = walk(root, sum, [&count](object_value const& object) {
        count(static_cast<size_t>(object._blockClass) - 1);
        if (object._watchers.load(std::memory_order_relaxed))
            count(block_cache::class_of(sizeof(watcher_list)));
    });
    if (!walked)
        throw std::bad_alloc();
    std::vector<blocks_of_size> found;
    for (size_t kind = 0; kind < counts.size(); ++kind)
        if (counts[kind] != 0)
            found.push_back({block_cache::block_size(kind), counts[kind]});
    return found;
}

} // namespace zelk::internal
