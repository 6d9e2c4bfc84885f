#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/smart_ptr.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace xeb {

/// The policy of items that look after themselves: numbers, strings and smart pointers.
template <class T>
struct NativeItems {
    static void Dispose(T&) noexcept {}
};

/// The policy of plain pointers, which an owning array deletes.
template <class Pointer>
struct PtrItems {
    static void Dispose(Pointer item) noexcept { delete item; }
};

/// A counted, growable array. Indexes start at 0 and are not checked. It takes no lock.
template <class T, class Items = NativeItems<T>>
class Array : public RefCounted<I_Unknown> {
public:
    using value_type = T;

    static constexpr uint32_t kDefaultCapacity = 10;

    /// An empty array with room for `capacity` items. With `ownsItems`, it disposes of the items that leave it.
    explicit Array(uint32_t capacity = kDefaultCapacity, bool ownsItems = false) : m_ownsItems(ownsItems)
    {
        m_items.reserve(capacity);
    }

    Array(std::initializer_list<T> items) : m_items(items) {}

    /// A copy holds the same items and does not own them.
    Array(Array const& other) : RefCounted(other), m_items(other.m_items) {}
    Array& operator=(Array const&) = delete;

    ~Array() override { Clear(); }

    uint32_t get_Count() const noexcept { return static_cast<uint32_t>(m_items.size()); }
    uint32_t get_Capacity() const noexcept { return static_cast<uint32_t>(m_items.capacity()); }
    bool get_IsEmpty() const noexcept { return m_items.empty(); }

    T& operator[](uint32_t index) noexcept { return m_items[index]; }
    T const& operator[](uint32_t index) const noexcept { return m_items[index]; }

    T* begin() noexcept { return m_items.data(); }
    T* end() noexcept { return begin() + m_items.size(); }
    T const* begin() const noexcept { return m_items.data(); }
    T const* end() const noexcept { return begin() + m_items.size(); }

    bool Include(T const& item) const { return std::find(begin(), end(), item) != end(); }

    void Reserve(uint32_t capacity) { m_items.reserve(capacity); }

    /// Appends `item`. A full array doubles its room.
    void AddItem(T item)
    {
        if (m_items.size() == m_items.capacity())
            m_items.reserve(m_items.empty() ? kDefaultCapacity : 2 * m_items.size());
        m_items.push_back(std::move(item));
    }

    /// Drops the items from `count` on, or appends empty ones.
    void Resize(uint32_t count)
    {
        if (count < get_Count())
            Erase(count, get_Count());
        else
            m_items.resize(count);
    }

    /// Removes one item and moves the later ones down.
    void RemoveItemAt(uint32_t index) { Erase(index, index + 1); }

    /// Removes the first item that equals `item`, and tells whether there was one.
    bool RemoveItem(T const& item)
    {
        T const* const found = std::find(begin(), end(), item);
        if (found == end())
            return false;
        RemoveItemAt(static_cast<uint32_t>(found - begin()));
        return true;
    }

    void Clear() { Erase(0, get_Count()); }

private:
    void Erase(uint32_t first, uint32_t last)
    {
        if (m_ownsItems)
            std::for_each(begin() + first, begin() + last, Items::Dispose);
        m_items.erase(m_items.begin() + first, m_items.begin() + last);
    }

    std::vector<T> m_items;
    bool m_ownsItems = false;
};

template <class T>
using ArrayOfSimples = Array<T>;

template <class T>
using ArrayOfClasses = Array<T>;

/// `Pointer` is a `smart_ptr`; items may be empty.
template <class Pointer>
using ArrayOfSmartPtrs = Array<Pointer>;

template <class Pointer>
using ArrayOfPtrs = Array<Pointer, PtrItems<Pointer>>;

} // namespace xeb
