#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/base/hash_table.h"

#include <mutex>
#include <utility>

namespace zelk::internal {

/// What hash maps and hash sets share: a table of keys that are hashed and compared by value, in insertion order.
/// Neither keys nor values are checked against their types here; the handles do that.
class WSHARED_API object_value_keyed : public object_value {
public:
    /// A set leaves the values empty.
    using table = hash_table<Any, Any>;

    size_t length() const noexcept;
    bool is_empty() const noexcept { return length() == 0; }
    bool contains(Any const& key) const;
    any_vector keys() const;

    /// The pairs as they are stored.
    table copy_pairs_unsafe() const;
    /// Calls `read` with the stored pairs, held still by the lock, and returns what it returns. So `read` sees one
    /// state of the table without a copy; it must run none but our own code (no watcher, no release of a value, no
    /// other object's lock), and may keep nothing of the table but handles that it copies.
    template <class Read>
    decltype(auto) read_pairs_locked(Read const& read) const
    {
        std::lock_guard const lock(data_lock());
        return read(std::as_const(_pairs));
    }

    /// The stored pairs, for a caller that holds the lock.
    table const& pairs_unsafe() const noexcept { return _pairs; }

    /// The hash under which a table keeps `key`, for a search of the caller's own in `copy_pairs_unsafe`.
    static uint64_t hash_of_key(Any const& key);

    /// The Type given, or that of `I_Immutable`.
    Type keys_type() const;
    /// The Type given, as it is stored: empty for `I_Immutable`.
    Any const& keys_mask() const noexcept { return _keysType; }

    /// False when the container is frozen and not empty.
    bool clear();

    /// Hands over the pairs, without a message.
    table take_items_unsafe();
    /// Exchanges the pairs with those given, for a container that nobody else sees yet.
    void replace_unsafe(table&& pairs) noexcept { _pairs.swap(pairs); }
    void reserve_unsafe(size_t count) { _pairs.reserve(count); }

protected:
    friend release_lines;

    object_value_keyed(ObjectType kind, Any keysType, table&& pairs) noexcept;

    ~object_value_keyed() override;
    void on_release_last_strong() noexcept override;
    void release_contents() noexcept override;
    /// Lets go of the values and keys in the order of the pairs, leaving them empty, in the thread's release walk; in
    /// frames of the stack, asks for their objects, which the table lets go of in that order as it is destroyed.
    void release_pairs() noexcept;

    /// Where a key is, or would be added.
    struct place {
        uint64_t hash;
        table::entry* entry;
    };

    /// Finds `key` and returns with the lock held; pass that on to `std::adopt_lock` or to a `change_scope`.
    /// The hash and the comparisons that may run a key's own methods run unlocked.
    place lock_and_find(Any const& key) const;

    /// Removes the entry found and hands it over. Needs the lock.
    table::entry extract(place found);

    void swap_pairs(object_value_keyed& other);
    /// Sends `message` once with each key.
    void announce_each(MessageId message, any_vector const& keys) const;

    mutable table _pairs;
    Any _keysType; ///< a Type, or empty
};

} // namespace zelk::internal
