#pragma once

#include "XEB/publ/Core/Array.h"
#include "kernel/sqlite/Catalogue.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>
#include <memory>

namespace kernel::sqlite {

/// Makes `list` hold `objects`. A list that does already is not touched: a caller may be reading it.
template <class Interface, class Objects>
void KeepListed(xeb::ArrayOfPtrs<Interface*>& list, Objects const& objects)
{
    auto const pointerTo = [](auto const& object) -> Interface* { return &*object; };
    if (std::ranges::equal(list, objects, {}, {}, pointerTo))
        return;
    list.Clear();
    for (auto const& object : objects)
        list.AddItem(pointerTo(object));
}

/// Owns the objects of one kind that stand for entries of the catalogue. An object stays the same for as long as its
/// entry is there; then it is marked as dropped, and kept until nobody holds it.
template <class T>
class Roster {
public:
    using Objects = std::vector<std::unique_ptr<T>>;

    /// Makes the objects those of `ids`, in that order; `make` gives a new one. With `matchNames`, an entry whose name
    /// is not that of the object with its ID is taken for another thing.
    template <class Make>
    void Update(Catalogue const& catalogue, std::vector<Catalogue::Id> const& ids, bool matchNames, Make make)
    {
        std::erase_if(m_dropped, [](auto const& object) { return !object->get_IsHeld(); });

        std::map<Catalogue::Id, std::unique_ptr<T>*> staying;
        for (auto& object : m_objects) {
            std::string_view const name = catalogue.Get(object->get_Entry(), Catalogue::kName).bytes;
            if (!matchNames || SameName(object->get_EntryName(), name))
                staying.emplace(object->get_Entry(), &object);
        }

        // Making an object may throw, so no old one moves before all new ones are there.
        Objects objects;
        for (Catalogue::Id const id : ids)
            objects.push_back(staying.contains(id) ? nullptr : make(id));
        for (size_t index = 0; index < ids.size(); ++index) {
            if (!objects[index])
                objects[index] = std::move(*staying.at(ids[index]));
            objects[index]->put_EntryName(catalogue.Get(ids[index], Catalogue::kName).bytes);
        }
        DropAll();
        m_objects = std::move(objects);
    }

    void DropAll()
    {
        for (auto& object : std::exchange(m_objects, {})) {
            if (object) {
                object->MarkDropped();
                m_dropped.push_back(std::move(object));
            }
        }
    }

    Objects const& get() const { return m_objects; }
    uint32_t get_Count() const { return static_cast<uint32_t>(m_objects.size()); }

    /// Each gives null when there is no such object. Positions count from 1.
    template <class Predicate>
    T* FindIf(Predicate matches) const
    {
        auto const found = std::ranges::find_if(m_objects, [&](auto const& object) { return matches(*object); });
        return found == m_objects.end() ? nullptr : found->get();
    }
    T* At(uint32_t position) const { return position - 1 < get_Count() ? m_objects[position - 1].get() : nullptr; }
    T* WithEntry(int64_t id) const
    {
        return FindIf([&](T const& object) { return object.get_Entry() == id; });
    }
    T* Named(std::string_view name) const
    {
        return FindIf([&](T const& object) { return SameName(object.get_EntryName(), name); });
    }
    /// The object behind a pointer that a caller passed.
    template <class Interface>
    T* Behind(Interface const* pointer) const
    {
        return FindIf([&](T const& object) { return &object == pointer; });
    }

private:
    Objects m_objects;
    Objects m_dropped;
};

} // namespace kernel::sqlite
