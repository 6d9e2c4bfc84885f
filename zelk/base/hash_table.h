#pragma once

#include "zelk/memory/block_allocator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace zelk::internal {

/// The hash table of maps, sets and member tables. It iterates in the order of insertion and compares stored hashes
/// before keys. Inserting moves the entries; it takes no lock. Its rows and, after them, its buckets lie in one block,
/// which a table made at its size takes once.
template <class K, class V, class Hash = std::hash<K>>
class hash_table {
public:
    struct entry {
        K key;
        V value;
    };

private:
    struct row {
        uint64_t hash;
        std::optional<entry> content; ///< empty once removed
    };

    template <class Row, class Entry>
    class cursor {
    public:
        cursor(Row* at, Row* end) noexcept : _at(at), _end(end) { skip_removed(); }

        Entry& operator*() const noexcept { return *_at->content; }
        bool operator==(cursor const&) const = default;

        cursor& operator++() noexcept
        {
            ++_at;
            skip_removed();
            return *this;
        }

    private:
        void skip_removed() noexcept
        {
            while (_at != _end && !_at->content)
                ++_at;
        }

        Row* _at;
        Row* _end;
    };

public:
    size_t size() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }

    /// Where the rows of the first `count` entries lie, removed ones among them: their first byte and their size in
    /// bytes, for a caller that asks for them from memory ahead of a walk over them. It reads no row.
    std::pair<void const*, size_t> rows_of_first(size_t count) const noexcept
    {
        return {_rows, std::min<size_t>(count, _used) * sizeof(row)};
    }

    /// The block that holds the table, its rows and then its buckets: where it lies and the bytes that it was taken
    /// with, or null and 0.
    struct storage_block {
        void const* at;
        size_t bytes;
    };
    storage_block storage() const noexcept { return {_rows, _rows ? block_bytes(_capacity, _bucketCount) : 0}; }

    cursor<row, entry> begin() noexcept { return {_rows, _rows + _used}; }
    cursor<row, entry> end() noexcept { return {_rows + _used, _rows + _used}; }
    cursor<row const, entry const> begin() const noexcept { return {_rows, _rows + _used}; }
    cursor<row const, entry const> end() const noexcept { return {_rows + _used, _rows + _used}; }

    // By key, with `Hash` and `==`.

    V* find(K const& key)
    {
        entry* found = find_hashed(Hash()(key), [&](K const& stored) { return stored == key; });
        return found ? &found->value : nullptr;
    }

    V const* find(K const& key) const { return const_cast<hash_table*>(this)->find(key); }
    bool contains(K const& key) const { return find(key) != nullptr; }

    /// Adds the pair unless the key is there, and says whether it did.
    bool insert(K key, V value)
    {
        if (contains(key))
            return false;
        uint64_t const hash = Hash()(key);
        add_hashed(hash, std::move(key), std::move(value));
        return true;
    }

    /// The value under `key`, which is added with a default value if it is missing.
    V& operator[](K const& key)
    {
        V* found = find(key);
        return found ? *found : add_hashed(Hash()(key), key, V()).value;
    }

    /// Removes the pair and hands it over.
    std::optional<entry> extract(K const& key)
    {
        return extract_hashed(Hash()(key), [&](K const& stored) { return stored == key; });
    }

    // With a hash and a comparison of the caller's own.

    /// The first entry with that hash whose key `matches`.
    template <class Matches>
    entry* find_hashed(uint64_t hash, Matches const& matches)
    {
        row* found = find_row(hash, matches);
        return found ? &*found->content : nullptr;
    }

    /// Adds a pair whose key is known to be missing.
    entry& add_hashed(uint64_t hash, K key, V value)
    {
        make_room_for_one();
        size_t bucket = first_bucket(hash);
        while (buckets()[bucket] != FREE)
            bucket = next_bucket(bucket);
        return append(bucket, hash, std::move(key), std::move(value));
    }

    /// Stores `value` under `key`, whose hash is `hash`: an entry whose key `matches` takes the value in its place,
    /// else the pair is added at the end. One walk of the buckets finds the entry or the place for the new one.
    template <class Matches>
    void put_hashed(uint64_t hash, K&& key, V&& value, Matches const& matches)
    {
        make_room_for_one();
        uint32_t const* const indexes = buckets();
        size_t bucket = first_bucket(hash);
        for (; indexes[bucket] != FREE; bucket = next_bucket(bucket)) {
            row& candidate = _rows[indexes[bucket]];
            if (candidate.hash == hash && candidate.content && matches(candidate.content->key)) {
                candidate.content->value = std::move(value);
                return;
            }
        }
        append(bucket, hash, std::move(key), std::move(value));
    }

    template <class Matches>
    std::optional<entry> extract_hashed(uint64_t hash, Matches const& matches)
    {
        row* found = find_row(hash, matches);
        if (!found)
            return std::nullopt;
        --_size;
        return std::exchange(found->content, std::nullopt);
    }

    /// Removes the entries for which `chosen` answers true. It may change the values of the others.
    template <class Chosen>
    void remove_if(Chosen const& chosen)
    {
        for (row* candidate = _rows; candidate != _rows + _used; ++candidate) {
            if (candidate->content && chosen(*candidate->content)) {
                candidate->content.reset();
                --_size;
            }
        }
    }

    /// Makes room for `count` entries in all, so that adding up to that many moves and rebuilds nothing. Room made
    /// before the first entry is the table's one block, at that size.
    void reserve(size_t count)
    {
        if (count > _capacity || 2 * count > _bucketCount)
            regrow(std::max<size_t>(count, _size), std::max<size_t>(_bucketCount, buckets_for(count)));
    }

    void swap(hash_table& other) noexcept
    {
        std::swap(_rows, other._rows);
        std::swap(_used, other._used);
        std::swap(_capacity, other._capacity);
        std::swap(_bucketCount, other._bucketCount);
        std::swap(_size, other._size);
    }

    constexpr hash_table() noexcept = default;

    /// A copy holds the rows at the same places, removed ones among them, in a block of as many.
    hash_table(hash_table const& other)
    {
        if (other._size == 0)
            return;
        row* const rows = take_block(other._used, other._bucketCount);
        size_t made = 0;
        try {
            for (; made < other._used; ++made)
                ::new (static_cast<void*>(rows + made)) row(other._rows[made]);
        } catch (...) {
            std::destroy_n(rows, made);
            free_block(rows, block_bytes(other._used, other._bucketCount));
            throw;
        }
        _rows = rows;
        _used = _capacity = other._used;
        _bucketCount = other._bucketCount;
        _size = other._size;
        std::copy_n(other.buckets(), _bucketCount, buckets());
    }

    hash_table(hash_table&& other) noexcept { swap(other); }

    hash_table& operator=(hash_table other) noexcept
    {
        swap(other);
        return *this;
    }

    /// Lets go of the entries in their order, then of the block.
    ~hash_table() { free_rows(_rows, _used, _capacity, _bucketCount); }

    /// Asks for the first rows and the buckets to be brought from memory, ahead of the table's end.
    void fetch_storage() const noexcept
    {
        if (_rows) {
            fetch_line(_rows);
            fetch_line(buckets());
        }
    }

    /// One of `2^bits` places for `hash`, spread so that hashes that differ only in a few bits, such as addresses and
    /// small numbers, fall apart. `bits` is from 1 to 63.
    static size_t spread(uint64_t hash, int bits) noexcept
    {
        constexpr uint64_t GOLDEN_RATIO = 0x9e3779b97f4a7c15;
        return (hash * GOLDEN_RATIO) >> (64 - bits);
    }

private:
    static constexpr uint32_t FREE = UINT32_MAX;
    static constexpr size_t MIN_BUCKETS = 8;

    static_assert(alignof(row) >= alignof(uint32_t));

    /// Buckets at most a third full with `room` entries.
    static size_t buckets_for(size_t room) noexcept { return std::max(MIN_BUCKETS, std::bit_ceil(3 * room)); }

    static size_t block_bytes(size_t capacity, size_t bucketCount) noexcept
    {
        return capacity * sizeof(row) + bucketCount * sizeof(uint32_t);
    }

    static row* take_block(size_t capacity, size_t bucketCount)
    {
        if (bucketCount >= FREE || capacity > (SIZE_MAX / 2 - bucketCount * sizeof(uint32_t)) / sizeof(row))
            throw std::bad_array_new_length();
        return static_cast<row*>(allocate_block(block_bytes(capacity, bucketCount)));
    }

    static void free_rows(row* rows, size_t used, size_t capacity, size_t bucketCount) noexcept
    {
        if (!rows)
            return;
        std::destroy_n(rows, used);
        free_block(rows, block_bytes(capacity, bucketCount));
    }

    uint32_t* buckets() const noexcept { return reinterpret_cast<uint32_t*>(_rows + _capacity); }

    size_t first_bucket(uint64_t hash) const noexcept { return spread(hash, std::countr_zero(_bucketCount)); }

    size_t next_bucket(size_t bucket) const noexcept { return (bucket + 1) & (_bucketCount - 1); }

    template <class Matches>
    row* find_row(uint64_t hash, Matches const& matches)
    {
        if (_size == 0)
            return nullptr;
        uint32_t const* const indexes = buckets();
        for (size_t bucket = first_bucket(hash); indexes[bucket] != FREE; bucket = next_bucket(bucket)) {
            row& candidate = _rows[indexes[bucket]];
            if (candidate.hash == hash && candidate.content && matches(candidate.content->key))
                return &candidate;
        }
        return nullptr;
    }

    /// Room for one more row, with the buckets still at most half full: else the rows move to a block with twice
    /// their room, or as much as a third of the buckets' room for the entries that it keeps and the new one.
    void make_room_for_one()
    {
        if (_used < _capacity && 2 * (_used + 1) <= _bucketCount) [[likely]]
            return;
        size_t const room = _size + 1;
        size_t const bucketCount = buckets_for(room);
        regrow(std::min(bucketCount / 2, std::max<size_t>(room, 2 * _capacity)), bucketCount);
    }

    /// Adds the row at the end, its index in the free `bucket`.
    entry& append(size_t bucket, uint64_t hash, K&& key, V&& value)
    {
        row* const added = ::new (static_cast<void*>(_rows + _used)) row{hash, std::nullopt};
        added->content.emplace(std::move(key), std::move(value));
        buckets()[bucket] = _used++;
        ++_size;
        return *added->content;
    }

    /// Moves the entries, in their order and without the removed rows, to a block of `capacity` rows and
    /// `bucketCount` buckets.
    void regrow(size_t capacity, size_t bucketCount)
    {
        row* const rows = take_block(capacity, bucketCount);
        uint32_t* const indexes = reinterpret_cast<uint32_t*>(rows + capacity);
        std::fill_n(indexes, bucketCount, FREE);
        size_t kept = 0;
        for (row* moved = _rows; moved != _rows + _used; ++moved) {
            if (!moved->content)
                continue;
            ::new (static_cast<void*>(rows + kept)) row{moved->hash, std::move(moved->content)};
            size_t bucket = spread(moved->hash, std::countr_zero(bucketCount));
            while (indexes[bucket] != FREE)
                bucket = (bucket + 1) & (bucketCount - 1);
            indexes[bucket] = static_cast<uint32_t>(kept++);
        }
        free_rows(_rows, _used, _capacity, _bucketCount);
        _rows = rows;
        _used = static_cast<uint32_t>(kept);
        _capacity = static_cast<uint32_t>(capacity);
        _bucketCount = static_cast<uint32_t>(bucketCount);
    }

    row* _rows = nullptr;
    uint32_t _used = 0;        ///< the rows written, removed ones among them
    uint32_t _capacity = 0;    ///< the rows that the block has room for
    uint32_t _bucketCount = 0; ///< a power of two, or 0 without a block; each an index into the rows, probed linearly
    uint32_t _size = 0;        ///< the entries
};

} // namespace zelk::internal
