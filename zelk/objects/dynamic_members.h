#pragma once

#include "zelk/base/hash_table.h"
#include "zelk/core/Any.h"

namespace zelk::internal {

/// The methods or the properties of one object. The object's lock guards it; no operation releases a value.
class dynamic_members {
public:
    /// The member, or an empty handle.
    Any find(member_key key) const
    {
        auto const* member = _members.find(key);
        return member ? *member : Any();
    }

    /// Stores `member`, which receives the one that it replaces.
    void exchange(member_key key, Any& member) { swap(_members[key], member); }

    /// Moves the member to `removed`. A key that was never there is marked, so that only its first removal succeeds.
    bool remove(member_key key, Any& removed)
    {
        auto const* member = _members.find(key);
        if (!member)
            return _members.insert(key, Any());
        if (!object_of(*member))
            return false;
        removed = std::move(_members.extract(key)->value);
        return true;
    }

    template <class Visit>
    void for_each(Visit const& visit) const
    {
        for (auto const& [key, member] : _members) {
            if (object_of(member))
                visit(key, member);
        }
    }

private:
    /// An empty handle is the mark of a removal.
    hash_table<member_key, Any> _members;
};

} // namespace zelk::internal
