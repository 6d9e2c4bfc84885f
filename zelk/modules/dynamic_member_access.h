#pragma once

#include "zelk/collections/HashMap.h"
#include "zelk/core/Error.h"
#include "zelk/core/results.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"

// The lookups and changes that dynamic methods and dynamic properties share. What tells the two apart is a `Side`:
//
//     struct property_side {
//         using key = meta_property_untyped;
//         using value = Property;
//         static constexpr Magic OWN = ..., ALL = ..., INSERT = ..., REMOVE = ...; // the class's hooks
//         static Option<Property> own(object_value const&, key);                   // the object's own, or None
//         static HashMap<String, Property> all(object_value const&);              // a new map of them
//         static bool put(object_value&, key, Property const&);                    // false when frozen
//         static bool take(object_value&, key);                                    // whether one was removed
//         static void changed(Any const& object, key);                             // tells the watchers
//         static Result<None> raw_insert(Any const& object, key, Property const&); // checks, then `store`
//     };

namespace zelk::internal {

template <class Side>
struct dynamic_member_access {
    using key = typename Side::key;
    using value = typename Side::value;

    static Option<value> raw_own(Any const& object, key name)
    {
        return object_of(object) ? Side::own(*object_of(object), name) : Option<value>();
    }

    /// The object's own member, that of what it stands for, or what its class's hook gives.
    static Option<value> own(Any const& object, key name)
    {
        if (auto found = raw_own(object, name))
            return found;
        if (object_walk::is_indirect(object))
            return own(unwrap(object), name);
        auto const* hook = magic_of(object, Side::OWN);
        return hook ? value::cast(call_with(*hook, object, name.name())) : Option<value>();
    }

    static HashMap<String, value> raw_all(Any const& object)
    {
        return object_of(object) ? Side::all(*object_of(object)) : HashMap<String, value>();
    }

    static HashMap<String, value> all(Any const& object)
    {
        if (object_walk::is_indirect(object))
            return all(unwrap(object));
        if (auto const* hook = magic_of(object, Side::ALL)) {
            // Only a map typed exactly so is taken: the callers rely on its keys and values.
            if (auto answered = HashMap_Generic::cast(call_with(*hook, object));
                answered && answered.unwrap().keysType() == String::getType() &&
                answered.unwrap().valuesType() == value::getType())
                return unchecked_cast<HashMap<String, value>>(answered.unwrap());
        }
        return raw_all(object);
    }

    static Result<None> insert(Any const& object, key name, value const& member)
    {
        if (auto const* hook = magic_of(object, Side::INSERT))
            return unchecked_cast<Result<None>>(call_with(*hook, object, name.name(), member));
        if (object_walk::is_indirect(object))
            return insert(unwrap(object), name, member);
        return Side::raw_insert(object, name, member);
    }

    /// The last step of a raw insertion, once the member has passed its side's checks.
    static Result<None> store(Any const& object, key name, value const& member)
    {
        if (!Side::put(*object_of(object), name, member))
            return Error::frozen();
        Side::changed(object, name);
        return {};
    }

    static Result<Boolean> remove(Any const& object, key name)
    {
        if (object_walk::is_indirect(object))
            return remove(unwrap(object), name);
        if (auto const* hook = magic_of(object, Side::REMOVE))
            return result_cast<Boolean>(call_with(*hook, object, name.name()));
        return raw_remove(object, name);
    }

    static bool raw_remove(Any const& object, key name)
    {
        if (!object_of(object) || !Side::take(*object_of(object), name))
            return false;
        Side::changed(object, name);
        return true;
    }
};

} // namespace zelk::internal
