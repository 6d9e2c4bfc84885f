#include "zelk/objects/release_lines.h"

#include "zelk/memory/block_cache.h"
#include "zelk/memory/block_stream.h"
#include "zelk/memory/page.h"
#include "zelk/memory/prefix.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/watcher_list.h"

#include <algorithm>
#include <malloc.h>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zelk::internal {
namespace {

/// Marks an object of which the release drops a weak reference alone, which reads its counts and nothing more.
constexpr uintptr_t WEAK_ONLY = 1;
/// Marks, where the walk follows the turns of the release, the entry of an object whose holdings have all ended.
constexpr uintptr_t ENDED = 2;

object_value const* object_in(uintptr_t entry) noexcept
{
    return reinterpret_cast<object_value const*>(entry & ~(WEAK_ONLY | ENDED));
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
    auto const visitValue = [&visit](Any const& value, part held) {
        if (auto const* object = object_of(value))
            visit(reinterpret_cast<uintptr_t>(object), held);
    };
    switch (object.type()) {
    case ObjectType::INSTANCE: {
        auto const& instance = static_cast<object_value_instance const&>(object);
        for (uint32_t index = 0; index < instance.slot_count(); ++index)
            visitValue(instance.slot_unsafe(index), part::CONTENT);
        visitValue(instance._text, part::OTHER);
        visitValue(instance._attachment, part::OTHER);
        visitValue(instance._class, part::OTHER);
        break;
    }
    case ObjectType::LIST:
    case ObjectType::TUPLE: {
        auto const& sequence = static_cast<object_value_sequence const&>(object);
        for (Any const& item : sequence._items)
            visitValue(item, part::CONTENT);
        visitValue(sequence._elementsType, part::OTHER);
        break;
    }
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET: {
        // A pair goes value first, as its members are destroyed.
        auto const& keyed = static_cast<object_value_keyed const&>(object);
        for (auto const& pair : keyed._pairs) {
            visitValue(pair.value, part::CONTENT);
            visitValue(pair.key, part::KEY);
        }
        visitValue(keyed._keysType, part::OTHER);
        break;
    }
    default: break;
    }
    // Its own watchers go after its contents; the list lets go of the object that they forward to first, then of each
    // registration. The prototype goes last.
    if (auto const* watchers = object._watchers.load(std::memory_order_relaxed)) {
        if (watchers->_receiver)
            visit(reinterpret_cast<uintptr_t>(watchers->_receiver) | WEAK_ONLY, part::WATCHER);
        for (watcher_list::entry const& registration : watchers->entries)
            visit(reinterpret_cast<uintptr_t>(registration.object()) | (registration.is_weak() ? WEAK_ONLY : 0),
                  part::WATCHER);
    }
    if (auto const* prototype = object._prototype.load(std::memory_order_relaxed))
        visit(reinterpret_cast<uintptr_t>(prototype), part::OTHER);
}

template <bool IN_TURNS, class Seen>
bool release_lines::walk(object_value const& root, uint64_t& sum, Seen& seen) noexcept
{
    // Depth first, as the release goes: what an object holds is pushed in reverse, so that the first is read next.
    // Following the turns, each entry has beside it the object whose release reaches it and the part that holds it,
    // and a dying object's own entry, marked, goes below what it holds, to tell of its end once that has ended.
    std::vector<uintptr_t> stack;
    std::vector<holder> holders;
    try {
        stack.reserve(1024);
        if constexpr (IN_TURNS)
            holders.reserve(1024);
    } catch (std::bad_alloc const&) {
        return false;
    }
    auto const fetch = [](uintptr_t entry) { fetch_for_release(object_in(entry)); };

    block_stream ahead;
    stack.push_back(reinterpret_cast<uintptr_t>(&root));
    if constexpr (IN_TURNS)
        holders.push_back({NO_HOLDER, part::OTHER});
    while (!stack.empty()) {
        if (stack.size() > HEADERS_AHEAD)
            fetch(stack[stack.size() - 1 - HEADERS_AHEAD]);
        if (stack.size() > STORAGE_AHEAD)
            if (uintptr_t const ahead = stack[stack.size() - 1 - STORAGE_AHEAD]; (ahead & ENDED) == 0 && dies(ahead))
                fetch_storage(*object_in(ahead));
        uintptr_t const entry = stack.back();
        stack.pop_back();
        holder reached{};
        if constexpr (IN_TURNS) {
            reached = holders.back();
            holders.pop_back();
            if ((entry & ENDED) != 0) {
                seen.ended(reached.turn);
                continue;
            }
        }
        auto const& object = *object_in(entry);

        // The first line: its kind and whether it is immortal, whose counts mean nothing.
        sum += static_cast<uint64_t>(object.type());
        if (object.is_static())
            continue;
        // The second: its counts, and the pointers to its own members.
        sum += object._strong.load(std::memory_order_relaxed) + object._weak.load(std::memory_order_relaxed);
        sum += reinterpret_cast<uintptr_t>(object._watchers.load(std::memory_order_relaxed)) ^
               reinterpret_cast<uintptr_t>(object._prototype.load(std::memory_order_relaxed));
        uint32_t turn = NO_HOLDER;
        if constexpr (IN_TURNS) {
            if ((entry & WEAK_ONLY) != 0)
                continue;
            if (!seen.dies(object)) {
                seen.reached(object, reached);
                continue;
            }
            turn = seen.dying(object, reached);
        } else {
            if (!dies(entry))
                continue;
            seen.dying(object);
        }
        object.meet(ahead);
        size_t mark = stack.size();
        try {
            if constexpr (IN_TURNS) {
                stack.push_back(reinterpret_cast<uintptr_t>(&object) | ENDED);
                holders.push_back({turn, part::OTHER});
                ++mark;
            }
            for_each_held(object, [&](uintptr_t held, part heldBy) {
                fetch(held);
                stack.push_back(held);
                if constexpr (IN_TURNS)
                    holders.push_back({turn, heldBy});
            });
        } catch (std::bad_alloc const&) {
            return false;
        }
        std::reverse(stack.begin() + static_cast<ptrdiff_t>(mark), stack.end());
        if constexpr (IN_TURNS)
            std::reverse(holders.begin() + static_cast<ptrdiff_t>(mark), holders.end());
    }
    return true;
}

/// What `in_turns` gathers in the walk: a turn for each reference to an object that the release meets, and the blocks
/// that the release frees, in its order.
struct release_lines::turns {
    struct turn {
        object_value const* object;
        holder by;
        bool dies;
        /// Whether what its release frees once what it holds has ended, its table or its items' storage, is
        /// freed already: before the first of its watchers or types is let go.
        bool afterContents = false;
    };
    std::vector<turn> met;
    std::vector<block_in_turn> freed;
    /// How many references the walk has met so far to each object that is held more than once.
    std::unordered_map<object_value const*, uint32_t> references;

    /// The block of the object itself, of the size of its class; beyond the kept sizes, of the size of its page's
    /// class, or as large as the C heap's block where no page holds it.
    static block_in_turn block_of(object_value const& object) noexcept
    {
        auto* const raw = reinterpret_cast<std::byte*>(const_cast<object_value*>(&object)) - block_cache::PREFIX;
        size_t const kind = object._blockClass != std::byte{0} ? static_cast<size_t>(object._blockClass) - 1
                                                               : block_cache::class_in_prefix(raw);
        if (kind < block_cache::CLASSES_COUNT)
            return {&object, block_cache::block_size(kind) - block_cache::PREFIX, false, true};
        if (auto const* const home = block_cache::prefix::home_of(reinterpret_cast<uintptr_t>(raw)))
            return {&object, block_cache::block_size(home->kind) - block_cache::PREFIX, false, true};
        return {&object, malloc_usable_size(raw) - block_cache::PREFIX, false, true};
    }

    /// The block apart from the object that holds its items or its pairs, its table's rows and buckets in one.
    static void storage_of(object_value const& object, std::vector<block_in_turn>& blocks)
    {
        switch (object.type()) {
        case ObjectType::LIST:
        case ObjectType::TUPLE: {
            auto const& items = static_cast<object_value_sequence const&>(object)._items;
            if (items.capacity() > any_vector::INLINE_CAPACITY)
                blocks.push_back({items.data(), items.capacity() * sizeof(Any), true, false});
            break;
        }
        case ObjectType::HASH_MAP:
        case ObjectType::HASH_SET: {
            auto const table = static_cast<object_value_keyed const&>(object)._pairs.storage();
            if (table.at)
                blocks.push_back({table.at, table.bytes, false, false});
            break;
        }
        default: break;
        }
    }

    /// The watcher list of the object and, where it has more registrations than it keeps inside itself, their
    /// storage, in the order in which they are made.
    static void watchers_of(object_value const& object, std::vector<block_in_turn>& blocks)
    {
        auto const* const watchers = object._watchers.load(std::memory_order_relaxed);
        if (!watchers)
            return;
        blocks.push_back({watchers, sizeof(watcher_list), false, false});
        auto const& entries = watchers->entries;
        if (entries.capacity() > std::remove_cvref_t<decltype(entries)>::INLINE_CAPACITY)
            blocks.push_back({entries.data(), entries.capacity() * sizeof(watcher_list::entry), true, false});
    }

    /// Whether this reference is the last of the object's, which its release ends.
    bool dies(object_value const& object)
    {
        uint32_t const strong = object._strong.load(std::memory_order_relaxed);
        return strong == 1 || ++references[&object] == strong;
    }

    /// The release of a table frees its block once it has let go of its pairs, as the table is destroyed, and that of
    /// a list its items' storage once they have gone.
    void free_after_contents(turn& ended)
    {
        if (!std::exchange(ended.afterContents, true))
            storage_of(*ended.object, freed);
    }

    /// A holding of the turn `by` other than its contents comes once these have ended.
    void note(holder by)
    {
        if (by.turn != NO_HOLDER && by.by != part::CONTENT && by.by != part::KEY)
            free_after_contents(met[by.turn]);
    }

    uint32_t dying(object_value const& object, holder by)
    {
        note(by);
        met.push_back({&object, by, true});
        return static_cast<uint32_t>(met.size() - 1);
    }

    void reached(object_value const& object, holder by)
    {
        note(by);
        met.push_back({&object, by, false});
    }

    /// Once what it holds has ended, an object frees its watcher list, the storage of the registrations first, and
    /// then its own block.
    void ended(uint32_t index)
    {
        turn& ended = met[index];
        free_after_contents(ended);
        std::vector<block_in_turn> watchers;
        watchers_of(*ended.object, watchers);
        freed.insert(freed.end(), watchers.rbegin(), watchers.rend());
        freed.push_back(block_of(*ended.object));
    }
};

uint64_t release_lines::read(object_value const& root) noexcept
{
    struct lines_only {
        void dying(object_value const&) const noexcept {}
    } seen;
    uint64_t sum = 0;
    walk<false>(root, sum, seen);
    return sum;
}

std::vector<release_lines::blocks_of_size> release_lines::blocks(object_value const& root)
{
    std::vector<size_t> counts(block_cache::CLASSES_COUNT);
    auto const count = [&counts](size_t kind) {
        if (kind < counts.size())
            ++counts[kind];
    };
    struct counted {
        decltype(count) const& counts;
        void dying(object_value const& object) const
        {
            counts(static_cast<size_t>(object._blockClass) - 1);
            if (object._watchers.load(std::memory_order_relaxed))
                counts(block_cache::class_of(sizeof(watcher_list)));
        }
    } seen{count};
    uint64_t sum = 0;
    if (!walk<false>(root, sum, seen))
        throw std::bad_alloc();
    std::vector<blocks_of_size> found;
    for (size_t kind = 0; kind < counts.size(); ++kind)
        if (counts[kind] != 0)
            found.push_back({block_cache::block_size(kind), counts[kind]});
    return found;
}

release_lines::blocks_in_turns release_lines::in_turns(object_value const& root)
{
    turns seen;
    uint64_t sum = 0;
    if (!walk<true>(root, sum, seen))
        throw std::bad_alloc();
    auto const& met = seen.met;
    if (met.empty())
        return {};

    // What each turn holds, in the order of the release, and the turn in which each object dies.
    std::vector<std::vector<uint32_t>> held(met.size());
    std::unordered_map<object_value const*, uint32_t> death;
    for (uint32_t index = 0; index < met.size(); ++index) {
        if (met[index].by.turn != NO_HOLDER)
            held[met[index].by.turn].push_back(index);
        if (met[index].dies)
            death[met[index].object] = index;
    }
    // An object that is held beyond what dies is none of the read's.
    auto const dying = [&](uint32_t index) {
        auto const found = death.find(met[index].object);
        return found != death.end() ? found->second : NO_HOLDER;
    };
    auto const heldBy = [&](uint32_t index, part by) { return met[index].by.by == by; };
    // What a container holds, in the order of the reader: the items, or each pair's key before its value, as the
    // name is read before the value and made where it is first met.
    auto const contents = [&](uint32_t turn) {
        std::vector<uint32_t> inOrder;
        std::vector<uint32_t> values;
        for (uint32_t each : held[turn]) {
            if (heldBy(each, part::CONTENT)) {
                values.push_back(each);
            } else if (heldBy(each, part::KEY)) {
                inOrder.push_back(each);
                inOrder.insert(inOrder.end(), values.begin(), values.end());
                values.clear();
            }
        }
        inOrder.insert(inOrder.end(), values.begin(), values.end());
        return inOrder;
    };

    // The reader makes a value where it reads it, and a container once it has read what it holds: an array or an
    // object is an instance made after the values of its list or map and the table of those, then the list or map in
    // its slot, the watcher that passes its changes on, and last the watcher list that holds that watcher.
    enum class step : uint8_t { MAKE, CONTENTS, STORAGE, OBJECT, WATCHERS, WATCHER_LIST };
    struct task {
        step what;
        uint32_t turn;
    };
    blocks_in_turns found;
    std::vector<uint8_t> claimed(met.size());
    std::unordered_set<object_value const*> made;
    std::vector<task> tasks{{step::MAKE, 0}};
    std::vector<task> next;
    while (!tasks.empty()) {
        task const now = tasks.back();
        tasks.pop_back();
        uint32_t const turn = now.turn;
        object_value const& object = *met[turn].object;
        next.clear();
        switch (now.what) {
        case step::MAKE: {
            uint32_t const dies = dying(turn);
            if (dies == NO_HOLDER || std::exchange(claimed[dies], uint8_t{1}) != 0)
                break;
            if (met[dies].object->type() != ObjectType::INSTANCE) {
                for (step each : {step::CONTENTS, step::STORAGE, step::OBJECT, step::WATCHERS, step::WATCHER_LIST})
                    next.push_back({each, dies});
                break;
            }
            // An instance in a slot, such as the value that a document holds, is made whole before it.
            std::vector<uint32_t> slots;
            for (uint32_t each : held[dies]) {
                uint32_t const slot = dying(each);
                if (!heldBy(each, part::CONTENT) || slot == NO_HOLDER || claimed[slot] != 0)
                    continue;
                if (met[slot].object->type() == ObjectType::INSTANCE) {
                    next.push_back({step::MAKE, slot});
                } else {
                    claimed[slot] = 1;
                    slots.push_back(slot);
                }
            }
            for (step each : {step::CONTENTS, step::STORAGE})
                for (uint32_t slot : slots)
                    next.push_back({each, slot});
            next.push_back({step::OBJECT, dies});
            for (step each : {step::OBJECT, step::WATCHERS, step::WATCHER_LIST})
                for (uint32_t slot : slots)
                    next.push_back({each, slot});
            next.push_back({step::WATCHERS, dies});
            next.push_back({step::WATCHER_LIST, dies});
            break;
        }
        case step::CONTENTS:
            for (uint32_t each : contents(turn))
                next.push_back({step::MAKE, each});
            break;
        case step::STORAGE: turns::storage_of(object, found.made); break;
        case step::OBJECT:
            if (made.insert(&object).second)
                found.made.push_back(turns::block_of(object));
            break;
        case step::WATCHERS:
            for (uint32_t each : held[turn])
                if (heldBy(each, part::WATCHER))
                    next.push_back({step::MAKE, each});
            break;
        case step::WATCHER_LIST: turns::watchers_of(object, found.made); break;
        }
        tasks.insert(tasks.end(), next.rbegin(), next.rend());
    }

    std::unordered_map<void const*, size_t> madeAt;
    for (size_t index = 0; index < found.made.size(); ++index)
        madeAt.emplace(found.made[index].at, index);
    found.freed.reserve(seen.freed.size());
    for (block_in_turn const& block : seen.freed)
        if (auto const at = madeAt.find(block.at); at != madeAt.end())
            found.freed.push_back(at->second);
    return found;
}

} // namespace zelk::internal
