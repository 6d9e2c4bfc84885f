#include "zelk/objects/object_value.h"

#include "zelk/base/lock_across_fork.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/memory/block_cache.h"
#include "zelk/memory/block_stream.h"
#include "zelk/objects/dynamic_members.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/language_names.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/release_lines.h"
#include "zelk/objects/release_room.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/objects/watcher_list.h"
#include "zelk/objects/watchers.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace zelk::internal {
namespace {

static_assert(sizeof(object_value) == 256);

/// The block of a new list of watchers, taken inline as an object's is: its size is known here, so that the class
/// and the lines asked for ahead are settled when this is compiled.
void* watcher_list_block()
{
    bool leftByObject = false;
    return block_cache::allocate(sizeof(watcher_list), leftByObject);
}

/// Ends a list of watchers, which lives in a block as objects do, so that the lists of many objects are reused as
/// theirs.
[[gnu::always_inline]] inline void drop_watcher_list(watcher_list* list) noexcept
{
    if (!list)
        return;
    list->~watcher_list();
    block_cache::free(list, block_cache::class_of(sizeof(watcher_list)), false);
}

/// Keeps the immortal objects reachable, so that a leak checker knows them from lost ones, and lists them for a fork.
/// Objects are only ever pushed, so that a reader that loads the first with acquire walks a whole list.
constinit std::atomic<object_value*> g_immortals{nullptr};

/// The first immortal whose lock the thread that forks holds: objects made immortal since are not locked by it.
constinit object_value* g_lockedForFork = nullptr;

/// The constants built with the program, which the list lacks, whose locks making or releasing an object may take: the
/// items of the empty tuple, the bytes of a shared text, and the watchers of any. The shared integers come beside them.
std::array<object_value*, 12> constants_with_locks() noexcept
{
    return {g_value_boolean_false,
            g_value_boolean_true,
            g_value_none,
            g_value_undefined,
            g_value_byte_array_empty,
            g_value_float_zero,
            g_value_string_empty,
            g_value_tuple_empty,
            g_value_weak_ref_empty,
            object_of(language_name_cpp()),
            object_of(language_name_js()),
            object_of(language_name_python())};
}

/// Calls `visit` on each object that an immortal instance holds in its slots and beside them, such as the parts of a
/// shared type, which every thread reads under their own locks. Constants are passed over: they are visited as such.
template <class Visit>
void visit_held(object_value const& immortal, Visit const& visit) noexcept
{
    if (immortal.type() != ObjectType::INSTANCE)
        return;
    auto const& instance = static_cast<object_value_instance const&>(immortal);
    auto const visitObject = [&visit](Any const& value) {
        if (object_value* object = object_of(value); object && !object->is_static())
            visit(object);
    };
    visitObject(instance.attachment());
    for (uint32_t index = 0; index < instance.slot_count(); ++index)
        visitObject(instance.slot_unsafe(index));
}

/// The objects that immortal instances hold, which the thread that forks holds locked beside the immortals, each once.
std::vector<object_value*>& held_for_fork()
{
    static auto* const held = new std::vector<object_value*>;
    return *held;
}

/// The kinds that hold nothing of unbounded depth. They die at once when their last strong reference goes.
constexpr enum_set<ObjectType> LEAF_KINDS{ObjectType::FLOAT, ObjectType::INTEGER, ObjectType::STRING};

dynamic_members& make_table(std::atomic<dynamic_members*>& table)
{
    if (!table.load(std::memory_order_relaxed))
        table.store(new dynamic_members, std::memory_order_relaxed);
    return *table.load(std::memory_order_relaxed);
}

Any find_member(object_value const& owner, std::atomic<dynamic_members*> const& table, member_key key)
{
    if (!table.load(std::memory_order_relaxed))
        return {};
    std::lock_guard const lock(owner.data_lock());
    return table.load(std::memory_order_relaxed)->find(key);
}

template <class Member>
HashMap<String, Member> list_members(object_value const& owner, std::atomic<dynamic_members*> const& table)
{
    dynamic_members copy;
    if (table.load(std::memory_order_relaxed)) {
        std::lock_guard const lock(owner.data_lock());
        copy = *table.load(std::memory_order_relaxed);
    }
    HashMap<String, Member> listing;
    copy.for_each([&](member_key key, Any const& member) { listing.setUnsafe(key.name(), member); });
    return listing;
}

bool insert_member(object_value& owner, std::atomic<dynamic_members*>& table, member_key key, Any member)
{
    if (owner.is_frozen())
        return false;
    std::lock_guard const lock(owner.data_lock());
    make_table(table).exchange(key, member);
    return true;
}

bool remove_member(object_value& owner, std::atomic<dynamic_members*>& table, member_key key)
{
    if (owner.is_frozen())
        return false;
    Any removed;
    std::lock_guard const lock(owner.data_lock());
    return make_table(table).remove(key, removed);
}

} // namespace

/// How a thread ends what a release reaches past one object, so that the objects die in the order in which a recursion
/// would end them, each container's items one after another, each with all that it holds before the next, and their
/// watchers hear of it in that order, however deep they nest.
///
/// The first levels end in frames of the thread's stack, each container letting go of its items in turn. Past a depth,
/// the rest goes in one walk, depth first on a stack of its own, with no frame for each level. What an end lets go of
/// is pushed in its order and then turned over, so that it goes first, as a recursion would end it; and a value that
/// waits keeps its reference until its turn, so that it lives while those before it die.
///
/// Each entry of the walk is asked for from memory in stages, as the markers of collectors that fetch ahead do: its
/// header when it is pushed, its storage once the walk comes within `release_lines::STORAGE_AHEAD` places of it, by
/// when its header has come, and its header again at `release_lines::HEADERS_AHEAD`, for one that was pushed long
/// before.
///
/// Foreign code, such as a watcher that hears of a death, runs with the walk put aside: what it drops dies before the
/// drop returns, in frames and a walk of its own above the entries that wait.
struct release_walk {
    /// What an entry asks for, in its object's low bits: to drop a strong reference that waits for its turn, to end an
    /// object whose strong count has already reached zero, or to end the members of its own and the memory of an object
    /// whose contents have gone before them.
    enum step : uintptr_t { DROP = 0, END = 1, FINISH = 2 };
    static constexpr uintptr_t STEP_BITS = 3;
    static constexpr size_t FIRST_CAPACITY = 1024;
    /// How many ends nest in frames before the rest goes in the walk.
    static constexpr int FRAMES_DEPTH = 32;

    uintptr_t* entries = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    /// How many ends are being made in frames of the stack, one inside another.
    int depth = 0;
    /// Whether an end is being made in the walk, outside foreign code, so that a release waits its turn in it.
    bool walking = false;
    /// Whether the thread is ending and what it registered to free the storage has run: the storage that a release
    /// takes then goes again as soon as the walk has ended.
    bool closed = false;
    /// The blocks that lie after those of the objects that die, asked for before their deaths reach them.
    block_stream ahead;
    /// The object whose contents end in frames of this thread, and the weak counts on it let go of meanwhile, which
    /// its end settles with the owners' own.
    object_value* deferring = nullptr;
    uint32_t deferred = 0;

    static object_value* object_in(uintptr_t entry) noexcept
    {
        return reinterpret_cast<object_value*>(entry & ~STEP_BITS);
    }

    /// False when no room could be had, and the caller makes the step at once.
    bool push(object_value* object, step kind) noexcept
    {
        if (size == capacity && !grow()) [[unlikely]]
            return false;
        entries[size++] = reinterpret_cast<uintptr_t>(object) | kind;
        return true;
    }

    [[gnu::noinline]] bool grow() noexcept;
    /// Ends a walk that nothing waits below; on a thread that is ending, its storage goes with it.
    void stop() noexcept
    {
        walking = false;
        if (closed && size == 0) [[unlikely]]
            free_storage();
    }
    void free_storage() noexcept
    {
        std::free(entries);
        entries = nullptr;
        capacity = 0;
    }
    /// Room for `more` entries past the top; false when none could be had.
    [[gnu::noinline]] bool reserve(size_t more) noexcept
    {
        while (capacity - size < more)
            if (!grow())
                return false;
        return true;
    }
    /// Makes the steps from the top down to `first`, each with those that it pushes, leaving `first` entries.
    void run(size_t first) noexcept;
    /// Asks for what the steps a few places below the top will read, above the walk's `first` entry: the header again
    /// of one, and the storage of a nearer one that is known to end.
    void fetch_ahead(size_t first) const noexcept;
    /// Drops a strong reference, ending the object here where it was the last.
    static void drop(object_value* object) noexcept;
    /// Ends the members of its own, then lets the object's memory go.
    static void finish(object_value* object) noexcept
    {
        object->release_own_members();
        object->release_weak();
    }
};

constinit thread_local release_walk t_walk ZELK_LOADED_WITH_PROGRAM;

namespace {

/// Frees the walk's storage when its thread ends.
struct walk_storage {
    ~walk_storage()
    {
        t_walk.free_storage();
        t_walk.closed = true;
    }
};

} // namespace

bool release_walk::grow() noexcept
{
    // Values that the thread's own variables hold to its end are released after the storage's owner has gone; their
    // walk takes storage anew, which `stop` frees, rather than a frame for each level.
    if (!entries && !closed) {
        // Registers the storage's end with the thread, once.
        static thread_local walk_storage const owner;
        (void)owner;
    }
    size_t const more = capacity == 0 ? FIRST_CAPACITY : 2 * capacity;
    auto* const grown = static_cast<uintptr_t*>(std::realloc(entries, more * sizeof(uintptr_t)));
    if (!grown)
        return false;
    entries = grown;
    capacity = more;
    return true;
}

void release_walk::fetch_ahead(size_t first) const noexcept
{
    if (size - first > release_lines::HEADERS_AHEAD)
        fetch_for_release(object_in(entries[size - 1 - release_lines::HEADERS_AHEAD]));
    if (size - first <= release_lines::STORAGE_AHEAD)
        return;
    uintptr_t const entry = entries[size - 1 - release_lines::STORAGE_AHEAD];
    object_value const* const object = object_in(entry);
    if ((entry & STEP_BITS) == FINISH || object->is_static())
        return;
    // Its storage is read only where nobody else can reach it to change it: an object whose end is due, or the one
    // strong reference that no weak one beside it can revive.
    if ((entry & STEP_BITS) == END ||
        (object->_strong.load(std::memory_order_acquire) == 1 && object->_weak.load(std::memory_order_acquire) == 1))
        release_lines::fetch_storage(*object);
}

void release_walk::drop(object_value* object) noexcept
{
    if (object->is_static())
        return;
    if (object->_strong.load(std::memory_order_acquire) == 1 && object->_weak.load(std::memory_order_acquire) == 1) {
        object->_strong.store(0, std::memory_order_relaxed);
        object->end_here();
    } else if (object->_strong.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        object->end_here();
    }
}

void release_walk::run(size_t first) noexcept
{
    while (size > first) {
        fetch_ahead(first);
        uintptr_t const entry = entries[--size];
        size_t const pushed = size;
        object_value* const object = object_in(entry);
        switch (static_cast<step>(entry & STEP_BITS)) {
        case DROP: drop(object); break;
        case END: object->end_here(); break;
        case FINISH: finish(object); break;
        }
        // What the step pushed goes in the order in which it was pushed, before what waited below it.
        std::reverse(entries + pushed, entries + size);
    }
}

release_turn::release_turn() noexcept : _first(t_walk.size), _walks(!t_walk.walking)
{
    t_walk.walking = true;
}

release_turn::~release_turn()
{
    if (!_walks)
        return;
    auto& walk = t_walk;
    std::reverse(walk.entries + _first, walk.entries + walk.size);
    walk.run(_first);
    walk.stop();
}

void release_turn::add(Any& value) noexcept
{
    object_value* const object = object_of(value);
    if (!object)
        return;
    fetch_for_release(object);
    if (t_walk.push(object, release_walk::DROP)) [[likely]]
        (void)detach(std::move(value));
    else
        value = {};
}

uintptr_t* release_room(size_t count) noexcept
{
    auto& walk = t_walk;
    if (walk.capacity - walk.size < count && !walk.reserve(count)) [[unlikely]]
        return nullptr;
    return walk.entries + walk.size;
}

void release_handed(uintptr_t const* end) noexcept
{
    auto& walk = t_walk;
    size_t const size = static_cast<size_t>(end - walk.entries);
    // The first are asked for now; the others as the walk nears them.
    for (size_t index = walk.size; index < size && index - walk.size < release_lines::HEADERS_AHEAD; ++index)
        fetch_for_release(release_walk::object_in(walk.entries[index]));
    walk.size = size;
}

bool release_walks() noexcept
{
    return t_walk.walking;
}

void release_in_turn(std::span<Any> values) noexcept
{
    if (t_walk.walking) {
        release_turn turn;
        uintptr_t* entry = release_room(values.size());
        if (!entry) [[unlikely]] {
            for (Any& value : values)
                turn.add(value);
            return;
        }
        for (Any& value : values)
            if (object_value* const object = detach(std::move(value)))
                *entry++ = reinterpret_cast<uintptr_t>(object);
        release_handed(entry);
        return;
    }
    // In frames, far enough ahead for the memory to arrive while one value goes; near enough to stay in the cache until
    // then. One value is asked for by its release itself. Of two, such as the slots of a small instance or a pair of
    // coordinates, the second is asked for while the first goes: the line of its fields that a release asks for holds
    // all that the end of a watcher that an instance holds reads of it, as the forwarder of a JSON object's pairs'
    // changes keeps whom it tells and what it watches there.
    constexpr size_t AHEAD = 4;
    if (values.size() <= 2) {
        if (values.size() == 2)
            fetch_for_release(object_of(values[1]));
        for (Any& value : values)
            value = {};
        return;
    }
    auto const fetch = [values](size_t index) {
        if (index < values.size())
            if (auto const* object = object_of(values[index]))
                fetch_for_release(object);
    };
    for (size_t index = 0; index < AHEAD; ++index)
        fetch(index);
    for (size_t index = 0; index < values.size(); ++index) {
        fetch(index + AHEAD);
        values[index] = {};
    }
}

template <size_t kind>
void* object_value::new_block(size_t size)
{
    void* const block = block_cache::allocate_object<kind, clear_lock_and_flags>(size);
    // An atomic store, so that the compiler keeps it although the object's life begins after it.
    std::atomic_ref(*(static_cast<uint8_t*>(block) + BLOCK_CLASS_AT))
        .store(static_cast<uint8_t>(kind == block_cache::UNCACHED ? block_cache::class_of(size) + 1 : kind + 1),
               std::memory_order_relaxed);
    return block;
}

// Every class that `new_block_of` calls for.
static_assert(block_cache::UNCACHED == block_cache::OBJECT_KINDS + 4);
template void* object_value::new_block<block_cache::OBJECT_KINDS>(size_t);
template void* object_value::new_block<block_cache::OBJECT_KINDS + 1>(size_t);
template void* object_value::new_block<block_cache::OBJECT_KINDS + 2>(size_t);
template void* object_value::new_block<block_cache::OBJECT_KINDS + 3>(size_t);
template void* object_value::new_block<block_cache::UNCACHED>(size_t);

void object_value::free_object_block(void* block) noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(object_value, _blockClass) == BLOCK_CLASS_AT);
#pragma GCC diagnostic pop
    // An object's block is never null: the read of its class below already takes that for granted, so the frees need
    // not test it again.
    if (!block)
        __builtin_unreachable();
    block_cache::free_marked(
        block, std::atomic_ref(*(static_cast<uint8_t*>(block) + BLOCK_CLASS_AT)).load(std::memory_order_relaxed), true);
}

void object_value::clear_lock_and_flags(void* block) noexcept
{
    // Atomic stores, so that the compiler keeps them although the object's life begins after them.
    std::atomic_ref(*reinterpret_cast<uint32_t*>(static_cast<std::byte*>(block) + 2 * LINE))
        .store(0, std::memory_order_relaxed);
    std::atomic_ref(*reinterpret_cast<uint8_t*>(static_cast<std::byte*>(block) + 3 * LINE))
        .store(0, std::memory_order_relaxed);
}

void object_value::operator delete(void* block) noexcept
{
    free_object_block(block);
}

void object_value::operator delete(void* block, trailing_bytes) noexcept
{
    free_object_block(block);
}

void object_value::make_immortal() noexcept
{
    // The extra reference covers a thread that has not yet seen the mark.
    retain();
    if ((_marks.fetch_or(IMMORTAL, std::memory_order_relaxed) & IMMORTAL) != 0)
        return;
    object_value* first = g_immortals.load(std::memory_order_relaxed);
    do
        _next = first;
    while (!g_immortals.compare_exchange_weak(first, this, std::memory_order_release, std::memory_order_relaxed));
}

template <class Visit>
object_value* object_value::sweep_immortals(object_value* first, Visit const& visit) noexcept
{
    for (object_value* constant : constants_with_locks())
        if (!visit(constant))
            return constant;
    for (object_value& integer : shared_small_integers())
        if (!visit(&integer))
            return &integer;
    for (object_value* immortal = first; immortal; immortal = immortal->_next)
        if (!visit(immortal))
            return immortal;
    return nullptr;
}

void object_value::lock_immortals() noexcept
{
    auto const tryLock = [](object_value const* object) { return object->_lock.try_lock(); };
    auto const unlock = [](object_value const* object) { object->_lock.unlock(); };
    auto& held = held_for_fork();
    // A thread may hold two of these locks at once, so the one that forks never waits while it holds one: it takes them
    // all or, at the first that is held, lets go of those it has taken and starts again.
    for (;;) {
        object_value* const first = g_immortals.load(std::memory_order_acquire);
        object_value const* const refused = sweep_immortals(first, tryLock);
        if (!refused) {
            // What the immortals hold stays while their locks are held. An object held twice is locked once, so that
            // its lock is not found taken by this very thread.
            held.clear();
            try {
                sweep_immortals(first, [&held](object_value const* immortal) {
                    visit_held(*immortal, [&held](object_value* object) { held.push_back(object); });
                    return true;
                });
            } catch (std::bad_alloc const&) {
                // The fork goes ahead without them, as it would have before they were known.
                held.clear();
            }
            std::ranges::sort(held);
            held.erase(std::ranges::unique(held).begin(), held.end());
            auto const taken = std::ranges::find_if_not(held, tryLock);
            if (taken == held.end()) {
                g_lockedForFork = first;
                return;
            }
            std::for_each(held.begin(), taken, unlock);
        }
        sweep_immortals(first, [refused, &unlock](object_value const* object) {
            if (object == refused)
                return false;
            unlock(object);
            return true;
        });
        std::this_thread::yield();
    }
}

void object_value::unlock_immortals() noexcept
{
    // What an immortal holds first, so that none is let go by its holder while it is still locked.
    for (object_value const* object : held_for_fork())
        object->_lock.unlock();
    sweep_immortals(g_lockedForFork, [](object_value const* object) {
        object->_lock.unlock();
        return true;
    });
}

void object_value::free_immortals() noexcept
{
    // The child's one thread is the one that forked, so that no lock is taken: an object made immortal after the locks
    // were taken is freed too, with what it holds, whichever thread of the parent held them.
    sweep_immortals(g_immortals.load(std::memory_order_acquire), [](object_value const* object) {
        visit_held(*object, [](object_value const* held) { held->_lock.unlock(); });
        object->_lock.unlock();
        return true;
    });
}

constinit lock_across_fork const object_value::immortals_across_fork{lock_immortals, unlock_immortals, free_immortals};

void object_value::retain_weak() noexcept
{
    if (!is_static())
        _weak.fetch_add(1, std::memory_order_relaxed);
}

void object_value::release_weak() noexcept
{
    if (is_static())
        return;
    if (auto& walk = t_walk; walk.deferring == this) [[unlikely]] {
        ++walk.deferred;
        return;
    }
    release_weak_counts(1);
}

void object_value::release_weak_counts(uint32_t count) noexcept
{
    // The holder of the last counts is alone with the object: no strong reference is left and no other weak one, so
    // nobody can take a new one. Most objects that die are so, as what no weak reference ever reached ends with the
    // owners' own count, and that count goes without an atomic write, which would hold back the reads that follow.
    if (_weak.load(std::memory_order_acquire) == count || _weak.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete this;
}

Any object_value::resolve() noexcept
{
    if (is_static())
        return adopt(this);
    // A count that has reached zero stays there: only the object's own announcement of its end, which holds a
    // reference meanwhile, may raise it again, and a reference taken then keeps the object alive.
    uint32_t count = _strong.load(std::memory_order_relaxed);
    while (count != 0) {
        if (_strong.compare_exchange_weak(count, count + 1, std::memory_order_acquire, std::memory_order_relaxed))
            return adopt(this);
    }
    return {};
}

inline bool object_value::end_if_leaf() noexcept
{
    if (!LEAF_KINDS.contains(_type) || has_prototype() || has_dynamic_properties())
        return false;
    // The common end of a number or a text, without the call of `die` and without a frame.
    if (_weak.load(std::memory_order_acquire) == 1) [[likely]]
        delete this;
    else
        die();
    return true;
}

void object_value::release_last_strong() noexcept
{
    if (!end_if_leaf())
        release_holder();
}

void object_value::meet(block_stream& ahead) const noexcept
{
    ahead.meet(this, static_cast<size_t>(_blockClass) - 1);
    if (auto const* watchers = _watchers.load(std::memory_order_relaxed))
        ahead.meet(watchers, block_cache::class_of(sizeof(watcher_list)));
}

void object_value::end_here() noexcept
{
    if (end_if_leaf())
        return;
    meet(t_walk.ahead);
    on_release_last_strong();
}

[[gnu::noinline]] void object_value::release_holder() noexcept
{
    auto& walk = t_walk;
    if (walk.walking) {
        // Its end waits for those that the end being made pushes before it.
        if (walk.push(this, release_walk::END)) [[likely]]
            return;
        return end_here();
    }
    if (walk.depth < release_walk::FRAMES_DEPTH) [[likely]] {
        meet(walk.ahead);
        ++walk.depth;
        on_release_last_strong();
        --walk.depth;
        return;
    }
    walk.walking = true;
    size_t const first = walk.size;
    end_here();
    std::reverse(walk.entries + first, walk.entries + walk.size);
    walk.run(first);
    walk.stop();
}

void object_value::on_release_last_strong() noexcept
{
    die();
}

void object_value::on_destroying()
{
    notify(MessageId::DESTROYING, {});
}

void object_value::die() noexcept
{
    // With no strong reference left, nobody can add a weak one to the owners' own. An object that nobody reaches ends
    // by its destructor, which lets go of its contents and then of its own members, unless the walk has taken its
    // contents to end them later: its own members then wait for them.
    auto& walk = t_walk;
    bool const walking = walk.walking;
    bool const ownMembers = has_own_members();
    if ((!ownMembers || !walking) && _weak.load(std::memory_order_acquire) == 1) {
        delete this;
        return;
    }
    if (walking) {
        release_contents();
        // Its own members go once its contents have gone, and its memory after them.
        if (ownMembers && walk.push(this, release_walk::FINISH)) [[likely]]
            return;
        release_walk::finish(this);
        return;
    }
    // In frames, the contents end before `release_contents` returns. The weak counts on the object that this thread
    // lets go of meanwhile, as the parts of a JSON array or object do on its instance, are counted here and go with the
    // owners' own in one write, rather than in an atomic write each: another thread's count goes as ever.
    object_value* const outer = std::exchange(walk.deferring, this);
    uint32_t const outerDeferred = std::exchange(walk.deferred, 0);
    release_contents();
    uint32_t const deferred = std::exchange(walk.deferred, outerDeferred);
    walk.deferring = outer;
    release_own_members();
    release_weak_counts(1 + deferred);
}

void object_value::announce_and_die() noexcept
{
    // The reference of the announcement: its watchers, and any thread that resolves a weak reference meanwhile, may
    // keep the object alive; it then hears of its end again when their references go.
    _strong.fetch_add(1, std::memory_order_release);
    // The watchers are foreign code: what they drop dies before their drop returns, in a walk of its own.
    bool const walking = std::exchange(t_walk.walking, false);
    try {
        on_destroying();
    } catch (std::bad_alloc const&) {
        // A release cannot fail: the object dies unannounced.
    }
    t_walk.walking = walking;
    if (!is_static() && _strong.fetch_sub(1, std::memory_order_acq_rel) == 1)
        die();
}

void object_value::release_own_members() noexcept
{
    if (!has_own_members()) [[likely]]
        return;
    // Nobody else reaches a dead object's members, so plain loads and stores do.
    auto const take = [](auto& member) {
        auto* owned = member.load(std::memory_order_relaxed);
        member.store(nullptr, std::memory_order_relaxed);
        return owned;
    };
    delete take(_methods);
    delete take(_properties);
    drop_watcher_list(take(_watchers));
    if (auto* prototype = take(_prototype))
        prototype->release();
}

void object_value::freeze() noexcept
{
    set_flag(FROZEN);
}

void object_value::set_notifications_blocked(bool blocked) noexcept
{
    if (blocked)
        set_flag(BLOCKED);
    else
        flags_word().fetch_and(static_cast<uint8_t>(~BLOCKED), std::memory_order_relaxed);
}

void object_value::set_flag(uint8_t flag) noexcept
{
    // The mark first: whoever sees the flag can see that it must be cleared.
    if ((_marks.load(std::memory_order_relaxed) & FLAGGED) == 0)
        _marks.fetch_or(FLAGGED, std::memory_order_relaxed);
    flags_word().fetch_or(flag, std::memory_order_relaxed);
}

Option<I_Callable_Generic> object_value::dynamic_method(meta_method_untyped key) const
{
    return unchecked_cast<Option<I_Callable_Generic>>(find_member(*this, _methods, key));
}

HashMap<String, I_Callable_Generic> object_value::dynamic_methods() const
{
    return list_members<I_Callable_Generic>(*this, _methods);
}

bool object_value::insert_method(meta_method_untyped key, I_Callable_Generic const& method)
{
    return insert_member(*this, _methods, key, method);
}

bool object_value::remove_method(meta_method_untyped key)
{
    return remove_member(*this, _methods, key);
}

Option<Property> object_value::dynamic_property(meta_property_untyped key) const
{
    return unchecked_cast<Option<Property>>(find_member(*this, _properties, key));
}

HashMap<String, Property> object_value::dynamic_properties() const
{
    return list_members<Property>(*this, _properties);
}

Any object_value::dynamic_property_value(meta_property_untyped key)
{
    auto const property = dynamic_property(key);
    return property ? property.unwrap().getValue(share(this)) : Any();
}

bool object_value::insert_property_unsafe(meta_property_untyped key, Any property)
{
    return insert_member(*this, _properties, key, std::move(property));
}

bool object_value::insert_property_value_unsafe(meta_property_untyped key, Any value)
{
    return insert_property_unsafe(key, Property(make_constant_callable(std::move(value)), String()));
}

bool object_value::remove_property(meta_property_untyped key)
{
    return remove_member(*this, _properties, key);
}

Any object_value::prototype() const
{
    if (!has_prototype())
        return {};
    std::lock_guard const lock(_lock);
    return share(_prototype.load(std::memory_order_relaxed));
}

void object_value::set_prototype(Any prototype)
{
    Any previous;
    std::lock_guard const lock(_lock);
    previous = adopt(_prototype.exchange(detach(std::move(prototype)), std::memory_order_relaxed));
}

namespace {

/// The list of an object whose lock the caller holds, made when it has none.
watcher_list& list_to_add_to(std::atomic<watcher_list*>& list)
{
    if (!list.load(std::memory_order_relaxed))
        list.store(new (watcher_list_block()) watcher_list, std::memory_order_relaxed);
    return *list.load(std::memory_order_relaxed);
}

/// Adds the registration to the list of an object that nobody else reaches yet, which is made with it when it has none.
/// Inlined in each caller, so that the entry is built where the list takes it.
[[gnu::always_inline]] inline void add_unshared(std::atomic<watcher_list*>& list, watcher_list::entry&& added,
                                                object_value* forwardsTo)
{
    if (auto* const watchers = list.load(std::memory_order_relaxed))
        watchers->add(std::move(added), forwardsTo, true);
    else
        list.store(new (watcher_list_block()) watcher_list(std::move(added), forwardsTo), std::memory_order_relaxed);
}

} // namespace

void object_value::watch(Any watcher, object_value* forwardsTo)
{
    std::lock_guard const lock(_lock);
    list_to_add_to(_watchers).add(watcher_list::entry(std::move(watcher)), forwardsTo, false);
}

void object_value::watch_weakly(object_value& watcher, object_value* forwardsTo)
{
    std::lock_guard const lock(_lock);
    list_to_add_to(_watchers).add(watcher_list::entry::weak(watcher), forwardsTo, false);
}

void object_value::watch_unshared(Any watcher, object_value* forwardsTo)
{
    add_unshared(_watchers, watcher_list::entry(std::move(watcher)), forwardsTo);
}

void object_value::watch_weakly_unshared(object_value& watcher, object_value* forwardsTo)
{
    add_unshared(_watchers, watcher_list::entry::weak_unshared(watcher), forwardsTo);
}

bool object_value::unwatch(Any const& watcher)
{
    return unwatch(object_of(watcher));
}

bool object_value::unwatch(object_value const* watcher)
{
    // Both are let go once the object is unlocked: the list holds the object that its watchers forward to weakly.
    small_vector<watcher_list::entry, 6> removed;
    watcher_list* emptied = nullptr;
    {
        std::lock_guard const lock(_lock);
        auto* watchers = _watchers.load(std::memory_order_relaxed);
        if (!watchers)
            return false;
        auto& entries = watchers->entries;
        auto const* found = std::ranges::find(entries, watcher, &watcher_list::entry::object);
        if (found == entries.end())
            return false;
        removed = entries.extract(found - entries.begin(), 1);
        if (entries.empty())
            emptied = _watchers.exchange(nullptr, std::memory_order_relaxed);
    }
    drop_watcher_list(emptied);
    return true;
}

bool object_value::has_watchers_to_tell() const noexcept
{
    auto const* watchers = _watchers.load(std::memory_order_relaxed);
    if (!watchers)
        return false;
    // Watchers that all forward to one object that has died tell nobody, which its count says alone.
    if (auto const* receiver = watchers->sole_receiver(); receiver && receiver->strong_count() == 0)
        return false;
    return !std::ranges::all_of(watchers->entries, [](watcher_list::entry const& entry) {
        // A watcher that has let go of its contents still answers, from the memory that the entry keeps.
        auto const* watcher = entry.object();
        return (watcher->type() == object_value_callable::KIND &&
                static_cast<object_value_callable const*>(watcher)->tells_nobody()) ||
               !entry.is_alive();
    });
}

any_vector object_value::watchers() const
{
    std::lock_guard const lock(_lock);
    return watchers_snapshot();
}

any_vector object_value::watchers_snapshot() const
{
    any_vector snapshot;
    auto const* watchers = _watchers.load(std::memory_order_relaxed);
    if (!watchers)
        return snapshot;
    snapshot.reserve(watchers->entries.size());
    for (watcher_list::entry const& entry : watchers->entries)
        if (Any watcher = entry.resolve(); object_of(watcher))
            snapshot.push_back(std::move(watcher));
    return snapshot;
}

void object_value::notify(Any const& message, Any const& value)
{
    if (is_notifications_blocked())
        return;
    if (_type == ObjectType::INSTANCE) {
        auto const& members = static_cast<object_value_instance*>(this)->class_value().members();
        // Class watchers that all do nothing with the death of an instance are not called for it.
        bool const heard = members.static_watchers_ignore_destroying
                               ? object_of(message) != object_of(message_value(MessageId::DESTROYING))
                               : !members.static_watchers.empty();
        if (heard)
            notify_class_watchers(members.static_watchers, share(this), message, value);
    }
    if (has_watchers())
        notify_watchers(watchers(), message, value);
}

void object_value::notify(MessageId message, Any const& value)
{
    notify(message_value(message), value);
}

} // namespace zelk::internal
