#pragma once

#include "XEB/publ/Core/String.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace xeb {

/// The open objects of one kind, in the order of their registration. It holds no references: an object unregisters
/// before it dies. Any thread may call, and no object is called while the registry is locked.
template <class T>
class Registry {
public:
    /// Does nothing for an object that is registered.
    void Add(T* object)
    {
        std::lock_guard const lock(m_mutex);
        if (std::ranges::find(m_objects, object) == m_objects.end())
            m_objects.push_back(object);
    }

    void Remove(T const* object)
    {
        std::lock_guard const lock(m_mutex);
        std::erase(m_objects, object);
    }

    uint32_t get_Count() const
    {
        std::lock_guard const lock(m_mutex);
        return static_cast<uint32_t>(m_objects.size());
    }

    /// The object at a position counted from 1; null outside the registry.
    T* At(uint32_t position) const
    {
        std::lock_guard const lock(m_mutex);
        return position >= 1 && position <= m_objects.size() ? m_objects[position - 1] : nullptr;
    }

    /// Counted from 1; 0 for an object that is not registered.
    uint32_t PositionOf(T const* object) const
    {
        std::lock_guard const lock(m_mutex);
        auto const found = std::ranges::find(m_objects, object);
        return found == m_objects.end() ? 0 : static_cast<uint32_t>(found - m_objects.begin()) + 1;
    }

    /// The first object that `matches`, or null.
    template <class Predicate>
    T* Find(Predicate matches) const
    {
        auto const objects = Snapshot();
        auto const found = std::ranges::find_if(objects, [&](T* object) { return matches(*object); });
        return found == objects.end() ? nullptr : *found;
    }

    /// Calls `close` once for each object and unregisters it, whatever `close` throws. An object that an earlier one
    /// took with it is passed over.
    template <class Close>
    void Drain(Close close)
    {
        for (T* const object : Snapshot()) {
            try {
                if (PositionOf(object) != 0)
                    close(*object);
            } catch (...) {
                // One object that will not close must not keep the others open.
            }
            Remove(object);
        }
    }

    /// Whether the name of `object`, cut at its first dot, is `name` in any letter case.
    static bool IsNamed(T const& object, char16_t const* name)
    {
        String const& fullName = object.get_Name();
        return fullName.mid(0, fullName.find(u'.')).caseCompare(name) == 0;
    }

private:
    std::vector<T*> Snapshot() const
    {
        std::lock_guard const lock(m_mutex);
        return m_objects;
    }

    mutable std::mutex m_mutex;
    std::vector<T*> m_objects;
};

} // namespace xeb
