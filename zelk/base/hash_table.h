#pragma once

#include "zelk/memory/block_allocator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelk::internal {

/// The hash table of maps, sets and member tables. It iterates in the order of insertion and compares stored hashes
/// before keys. Inserting moves the entries; it takes no lock.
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
        return {_rows.data(), std::min(count, _rows.size()) * sizeof(row)};
    }

    /// A block that holds the table: where it lies and the bytes that it was taken with, or null and 0.
    struct storage_block {
        void const* at;
        size_t bytes;
    };
    /// The blocks of the rows and of the buckets, which the table takes in that order when it is made at its size.
    std::pair<storage_block, storage_block> storage() const noexcept
    {
        return {{_rows.data(), _rows.capacity() * sizeof(row)},
                {_buckets.data(), _buckets.capacity() * sizeof(uint32_t)}};
    }

    cursor<row, entry> begin() noexcept { return {_rows.data(), _rows.data() + _rows.size()}; }
    cursor<row, entry> end() noexcept { return {_rows.data() + _rows.size(), _rows.data() + _rows.size()}; }
    cursor<row const, entry const> begin() const noexcept { return {_rows.data(), _rows.data() + _rows.size()}; }
    cursor<row const, entry const> end() const noexcept
    {
        return {_rows.data() + _rows.size(), _rows.data() + _rows.size()};
    }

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
        if (2 * (_rows.size() + 1) > _buckets.size())
            rebuild(_size + 1);
        _rows.push_back({hash, entry{std::move(key), std::move(value)}});
        link(_rows.size() - 1);
        ++_size;
        return *_rows.back().content;
    }

    /// Stores `value` under `key`, whose hash is `hash`: an entry whose key `matches` takes the value in its place,
    /// else the pair is added at the end. One walk of the buckets finds the entry or the place for the new one.
    template <class Matches>
    void put_hashed(uint64_t hash, K&& key, V&& value, Matches const& matches)
    {
        if (2 * (_rows.size() + 1) > _buckets.size())
            rebuild(_size + 1);
        size_t bucket = first_bucket(hash);
        for (; _buckets[bucket] != FREE; bucket = next_bucket(bucket)) {
            row& candidate = _rows[_buckets[bucket]];
            if (candidate.hash == hash && candidate.content && matches(candidate.content->key)) {
                candidate.content->value = std::move(value);
                return;
            }
        }
        _buckets[bucket] = static_cast<uint32_t>(_rows.size());
        row& added = _rows.emplace_back();
        added.hash = hash;
        added.content.emplace(std::move(key), std::move(value));
        ++_size;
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
        for (row& candidate : _rows) {
            if (candidate.content && chosen(*candidate.content)) {
                candidate.content.reset();
                --_size;
            }
        }
    }

    /// Makes room for `count` entries in all, so that adding up to that many moves and rebuilds nothing.
    void reserve(size_t count)
    {
        _rows.reserve(count);
        if (2 * count > _buckets.size())
            rebuild(count);
    }

    void swap(hash_table& other) noexcept
    {
        _rows.swap(other._rows);
        _buckets.swap(other._buckets);
        std::swap(_size, other._size);
    }

    hash_table() = default;
    hash_table(hash_table const&) = default;
    hash_table(hash_table&& other) noexcept { swap(other); }

    hash_table& operator=(hash_table other) noexcept
    {
        swap(other);
        return *this;
    }

    /// Asks for the first rows and the buckets to be brought from memory, ahead of the table's end.
    void fetch_storage() const noexcept
    {
        if (!_rows.empty())
            fetch_line(_rows.data());
        if (!_buckets.empty())
            fetch_line(_buckets.data());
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

    size_t first_bucket(uint64_t hash) const noexcept { return spread(hash, std::countr_zero(_buckets.size())); }

    size_t next_bucket(size_t bucket) const noexcept { return (bucket + 1) & (_buckets.size() - 1); }

    template <class Matches>
    row* find_row(uint64_t hash, Matches const& matches)
    {
        if (_size == 0)
            return nullptr;
        for (size_t bucket = first_bucket(hash); _buckets[bucket] != FREE; bucket = next_bucket(bucket)) {
            row& candidate = _rows[_buckets[bucket]];
            if (candidate.hash == hash && candidate.content && matches(candidate.content->key))
                return &candidate;
        }
        return nullptr;
    }

    void link(size_t index) noexcept
    {
        size_t bucket = first_bucket(_rows[index].hash);
        while (_buckets[bucket] != FREE)
            bucket = next_bucket(bucket);
        _buckets[bucket] = static_cast<uint32_t>(index);
    }

    /// Drops the removed rows and leaves the buckets at most a third full with `room` entries.
    void rebuild(size_t room)
    {
        _buckets =
            std::vector<uint32_t, block_allocator<uint32_t>>(std::max(MIN_BUCKETS, std::bit_ceil(3 * room)), FREE);
        std::erase_if(_rows, [](row const& candidate) { return !candidate.content; });
        for (size_t index = 0; index < _rows.size(); ++index)
            link(index);
    }

    std::vector<row, block_allocator<row>> _rows;
    std::vector<uint32_t, block_allocator<uint32_t>> _buckets; ///< indexes into `_rows`, probed linearly
    size_t _size = 0;
};

} // namespace zelk::internal
