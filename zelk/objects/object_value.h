#pragma once

#include "platform/Export.h"
#include "zelk/core/MessageId.h"
#include "zelk/core/forward.h"
#include "zelk/core/keys.h"
#include "zelk/core/spinlock.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/memory/block_cache.h"
#include "zelk/objects/ObjectType.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

namespace zelk::internal {

template <class T, size_t N>
class small_vector;
class block_stream;
class dynamic_members;
class watcher_list;
struct lock_across_fork;
struct release_lines;
struct release_walk;

/// Selects the constructor of an object that is a constant of the library.
struct immortal_t {};

/// Room that an object asks for after its fields, in the same allocation.
struct trailing_bytes {
    size_t count;
};

/// The header of every object: its counts, its lock, its flags, and the members and watchers of its own.
///
/// The last strong reference releases the contents; the destructor and `free` run at the last weak one. Every member
/// may be called from any thread. No foreign code may run under the lock: no watcher, no release of a value.
class WSHARED_API object_value {
public:
    /// Objects live on the C heap. Each thread keeps freed blocks of the common sizes, up to a bound, for its next
    /// objects. A failed allocation throws `std::bad_alloc`. The block comes with the lock word and the flags free,
    /// which the constructor therefore does not write: a block that an object left holds them so already, since an
    /// object dies unlocked and its destructor clears flags that were set.
    static void* operator new(size_t size) { return new_block_of<block_cache::OBJECT_KINDS>(size); }
    static void* operator new(size_t size, trailing_bytes extra)
    {
        if (extra.count > PTRDIFF_MAX - size)
            throw std::bad_alloc();
        return operator new(size + extra.count);
    }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, trailing_bytes) noexcept;

    object_value(object_value const&) = delete;
    object_value& operator=(object_value const&) = delete;

    ObjectType type() const noexcept { return _type; }

    /// Whether the object is immortal: it is never destroyed, and handles on it do not count.
    bool is_static() const noexcept { return (_marks.load(std::memory_order_relaxed) & IMMORTAL) != 0; }
    /// The caller must hold a strong reference.
    void make_immortal() noexcept;

    /// The locks of the immortal objects, of the objects that immortal instances hold in their slots, and of the
    /// constants built with the program, which every thread may take: before a fork, the thread that forks holds them
    /// all at once.
    static lock_across_fork const immortals_across_fork;

    void retain() noexcept
    {
        if (!is_static())
            _strong.fetch_add(1, std::memory_order_relaxed);
    }
    /// The same for an object that no other thread reaches yet, whose count needs no atomic write: an atomic one would
    /// wait for every store before it, as those of a document still being read, whose lines are new to the cache.
    void retain_unshared() noexcept
    {
        if (!is_static())
            _strong.store(_strong.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    void release() noexcept
    {
        if (is_static())
            return;
        // The one owner of an object that no weak reference reaches is alone with it, and needs no atomic write.
        if (_strong.load(std::memory_order_acquire) == 1 && _weak.load(std::memory_order_acquire) == 1) {
            _strong.store(0, std::memory_order_relaxed);
            release_last_strong();
        } else if (_strong.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            release_last_strong();
        }
    }

    void retain_weak() noexcept;
    /// The same for an object that nobody else reaches yet, whose count needs no atomic write.
    void retain_weak_unshared() noexcept
    {
        if (!is_static())
            _weak.store(_weak.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void release_weak() noexcept;

    /// A new strong reference for the holder of a weak one, or an empty handle when the object has died.
    Any resolve() noexcept;

    uint32_t strong_count() const noexcept { return _strong.load(std::memory_order_relaxed); }

    /// Guards the members of the header and the changing data of the object's kind.
    spinlock& data_lock() const noexcept { return _lock; }

    void freeze() noexcept;
    bool is_frozen() const noexcept { return (flags() & FROZEN) != 0; }
    void set_notifications_blocked(bool blocked) noexcept;
    bool is_notifications_blocked() const noexcept { return (flags() & BLOCKED) != 0; }

    // Members of this one object. Inserting and removing answer false on a frozen object. Removing a member that the
    // object never had answers true, once.

    bool has_dynamic_methods() const noexcept { return _methods.load(std::memory_order_relaxed) != nullptr; }
    Option<I_Callable_Generic> dynamic_method(meta_method_untyped key) const;
    HashMap<String, I_Callable_Generic> dynamic_methods() const;
    bool insert_method(meta_method_untyped key, I_Callable_Generic const& method);
    bool remove_method(meta_method_untyped key);

    bool has_dynamic_properties() const noexcept { return _properties.load(std::memory_order_relaxed) != nullptr; }
    Option<Property> dynamic_property(meta_property_untyped key) const;
    HashMap<String, Property> dynamic_properties() const;
    /// The value of the own property for this object, or an empty handle.
    Any dynamic_property_value(meta_property_untyped key);
    /// `property` must be a Property.
    bool insert_property_unsafe(meta_property_untyped key, Any property);
    bool insert_property_value_unsafe(meta_property_untyped key, Any value);
    bool remove_property(meta_property_untyped key);

    bool has_prototype() const noexcept { return _prototype.load(std::memory_order_relaxed) != nullptr; }
    Any prototype() const;
    void set_prototype(Any prototype);

    bool has_watchers() const noexcept { return _watchers.load(std::memory_order_relaxed) != nullptr; }
    /// Whether a watcher would hear of a message now: not when each of them tells nobody. For an object that nobody
    /// else can reach any longer, which is dying, so that the list cannot change meanwhile.
    bool has_watchers_to_tell() const noexcept;
    /// Adds a watcher: a callable, or an instance with a method "call". One added twice is called twice. `forwardsTo`
    /// is the one object that the watcher tells, as a forwarder does, which it tells nothing once that has died; the
    /// list holds it weakly, so that a dying object whose watchers all forward to one that has died reads that one's
    /// count alone.
    void watch(Any watcher, object_value* forwardsTo = nullptr);
    /// Adds a watcher that the list does not keep alive: it is told while strong references to it remain elsewhere, and
    /// passed over once they have gone. Its last release is to remove it, as a subscription that watches by itself
    /// does.
    void watch_weakly(object_value& watcher, object_value* forwardsTo = nullptr);
    /// `watch` and `watch_weakly` for an object that nobody else reaches yet, whose watchers change without its lock.
    /// The weak watcher, and the object that a watcher forwards to, must be ones that nobody else reaches either.
    void watch_unshared(Any watcher, object_value* forwardsTo = nullptr);
    void watch_weakly_unshared(object_value& watcher, object_value* forwardsTo = nullptr);
    /// Removes one occurrence of that very object, and says whether there was one.
    bool unwatch(Any const& watcher);
    /// The same by the watcher's address, for a watcher that is letting go of its contents.
    bool unwatch(object_value const* watcher);
    /// The watchers that can be told, each with a reference of its own.
    small_vector<Any, 6> watchers() const;
    /// The same for a caller that holds the lock.
    small_vector<Any, 6> watchers_snapshot() const;

    /// Tells the watchers of the object's class and then its own, unless notifications are blocked.
    void notify(Any const& message, Any const& value);
    void notify(MessageId message, Any const& value);

protected:
    /// The creator owns the one strong reference.
    explicit object_value(ObjectType type) noexcept : _type(type), _lock(spinlock::already_free_t{}) {}

    constexpr object_value(ObjectType type, immortal_t) noexcept
        : _type(type), _marks(IMMORTAL), _afterType{}, _blockClass{}, _afterWatchers{}, _afterLock{}, _flags(0),
          _afterFlags{}
    {}

    virtual ~object_value()
    {
        if (has_own_members()) [[unlikely]]
            release_own_members();
        // The next object in this block finds its flags clear; those of an object that never had one are not read.
        if ((_marks.load(std::memory_order_relaxed) & FLAGGED) != 0) [[unlikely]]
            flags_word().store(0, std::memory_order_relaxed);
    }

    /// Runs when the last strong reference has gone. By default the object dies at once and tells nobody.
    virtual void on_release_last_strong() noexcept;

    /// Drops every value that the kind holds. It runs in place of the destructor while weak references remain.
    virtual void release_contents() noexcept {}

    /// Runs while the object is about to die but still usable. By default it sends DESTROYING.
    virtual void on_destroying();

    /// Ends the object's life.
    void die() noexcept;

    /// Whether a weak reference remains beside the one of the strong owners, so that dying leaves the object's block
    /// in place.
    bool has_weak_references() const noexcept { return _weak.load(std::memory_order_acquire) != 1; }

    /// Calls `on_destroying` and then ends the object's life, unless somebody has kept a new reference.
    void announce_and_die() noexcept;

    /// A mark on the first line that a kind may set for itself, once, such as that it holds values past its header
    /// which its end must let go: a dying object reads that line first, and reads on only where the mark says so.
    void set_kind_mark() const noexcept
    {
        if ((_marks.load(std::memory_order_relaxed) & KIND_MARK) == 0)
            _marks.fetch_or(KIND_MARK, std::memory_order_relaxed);
    }
    bool has_kind_mark() const noexcept { return (_marks.load(std::memory_order_relaxed) & KIND_MARK) != 0; }

    /// Asks for the object's watcher list to be brought from memory, which a dying container reads first.
    void fetch_watchers() const noexcept
    {
        if (auto const* watchers = _watchers.load(std::memory_order_relaxed))
            fetch_line(watchers);
    }

private:
    friend release_lines;
    friend release_walk;

    static constexpr size_t LINE = 64;
    static constexpr uint8_t FROZEN = 1;
    static constexpr uint8_t BLOCKED = 2;
    // The marks on the first line.
    static constexpr uint8_t IMMORTAL = 1;
    /// A flag has been set once, so that the flags need clearing when the object dies.
    static constexpr uint8_t FLAGGED = 2;
    static constexpr uint8_t KIND_MARK = 4;

    std::atomic_ref<uint8_t> flags_word() const noexcept { return std::atomic_ref<uint8_t>(_flags); }
    uint8_t flags() const noexcept { return flags_word().load(std::memory_order_relaxed); }
    void set_flag(uint8_t flag) noexcept;
    /// Writes the lock word and the flags free into a block that an object did not leave.
    static void clear_lock_and_flags(void* block) noexcept;
    /// Where the block's class lies: the last byte of the first line.
    static constexpr size_t BLOCK_CLASS_AT = LINE - 1;
    /// Takes the block of an object of `size` bytes, whose class is `kind`, and writes its class in it: one for each
    /// class, so that a kind's `new`, whose size is known where it is compiled, calls its class's alone, with what
    /// depends on the class settled.
    template <size_t kind>
    static void* new_block(size_t size);
    template <size_t kind>
    static void* new_block_of(size_t size)
    {
        if constexpr (kind == block_cache::UNCACHED)
            return new_block<kind>(size);
        else if (block_cache::class_of(size) == kind)
            return new_block<kind>(size);
        else
            return new_block_of<kind + 1>(size);
    }
    static void free_object_block(void* block) noexcept;

    void release_last_strong() noexcept;
    /// Lets go of `count` weak counts at once.
    void release_weak_counts(uint32_t count) noexcept;
    /// Asks `ahead` for the blocks that lie after this object's and its watcher list's, which a walk over what dies
    /// with it is likely to read next: the release, with its thread's, in `release_holder`.
    void meet(block_stream& ahead) const noexcept;
    /// Whether the object has methods, properties, a prototype or watchers of its own: one test of the four words.
    bool has_own_members() const noexcept
    {
        auto const word = [](auto const& member) {
            return reinterpret_cast<uintptr_t>(member.load(std::memory_order_relaxed));
        };
        return (word(_methods) | word(_properties) | word(_prototype) | word(_watchers)) != 0;
    }
    /// The end of an object that may hold others: in a frame of the stack within the first levels; past them, in the
    /// thread's release walk, which it begins, or in which it waits until the ends before it have been made.
    void release_holder() noexcept;
    /// The end of an object whose strong count has reached zero, made here: a value that holds nothing dies at once,
    /// any other takes its kind's road.
    void end_here() noexcept;
    /// Ends at once a number or a text that holds nothing past itself, and says whether the object was one.
    bool end_if_leaf() noexcept;
    void release_own_members() noexcept;

    /// Calls `visit` on each constant built with the program, then on each immortal from `first` on, until it answers
    /// false; answers the object that it answered false for, or null.
    template <class Visit>
    static object_value* sweep_immortals(object_value* first, Visit const& visit) noexcept;
    static void lock_immortals() noexcept;
    static void unlock_immortals() noexcept;
    static void free_immortals() noexcept;

    // Four lines of 64 bytes keep counting, locking and flag tests from contending. The padding is never written.

    object_value* _next = nullptr; ///< in the list of immortals
    ObjectType const _type;
    mutable std::atomic<uint8_t> _marks{0};
    std::byte _afterType[LINE - 2 * sizeof(void*) - 3];
    /// One more than the class of the block that holds the object, which `operator new` writes and `operator delete`
    /// reads: the constructor leaves it, and it shares the line that a dying object reads first. An object whose
    /// making cleared it, as a value-initialised one of a kind without a constructor of its own does, reads 0, and its
    /// block is freed by its prefix.
    std::byte _blockClass;

    std::atomic<uint32_t> _strong{1};
    std::atomic<uint32_t> _weak{1}; ///< one for all strong owners together, and one for each weak reference
    std::atomic<dynamic_members*> _methods{nullptr};
    std::atomic<dynamic_members*> _properties{nullptr};
    std::atomic<object_value*> _prototype{nullptr};
    std::atomic<watcher_list*> _watchers{nullptr};
    std::byte _afterWatchers[LINE - 2 * sizeof(uint32_t) - 4 * sizeof(void*)];

    // Neither is written by the constructor: the block already holds them free.
    mutable spinlock _lock;
    std::byte _afterLock[LINE - sizeof(spinlock)];

    mutable uint8_t _flags;
    std::byte _afterFlags[LINE - 1];
};

/// Lets go of the values handed to it in that order, each with all that it holds, at any depth, before the next: on
/// this thread, before the turn ends, and with no frame for each level. Within the end of an object that holds them,
/// they go once that object's end has been made, before what that object's ends goes on to; otherwise the turn's own
/// end lets go of them. Each value is asked for from memory when it is handed over, and the values a few places ahead
/// of the one that goes are asked for further, so that a walk over many waits for memory's pace more than for each in
/// turn.
class WSHARED_API release_turn {
public:
    release_turn() noexcept;
    ~release_turn();
    release_turn(release_turn const&) = delete;
    release_turn& operator=(release_turn const&) = delete;

    /// Takes the value, leaving it empty.
    void add(Any& value) noexcept;

private:
    size_t _first;
    /// Whether no release was being made when the turn began, so that its end makes the one of its values.
    bool _walks;
};

/// Lets go of each value in turn, as a `release_turn`, leaving it empty. Within the first levels of a release, each
/// goes at once, with all it holds, in a frame of the stack; the objects of the values a few places ahead are brought
/// from memory meanwhile, so that a large container that dies whole waits for memory once for several values rather
/// than for each.
WSHARED_API void release_in_turn(std::span<Any> values) noexcept;

/// The storage of a constant object: initialised before any code runs, and never destroyed.
template <class T>
union static_object {
    template <class... Args>
    constexpr static_object(Args... args) : object(immortal_t{}, args...)
    {}
    ~static_object() {}

    T object;
};

} // namespace zelk::internal
