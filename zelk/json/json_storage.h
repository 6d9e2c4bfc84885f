#pragma once

#include "zelk/base/function_ref.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonObject.h"
#include "zelk/objects/object_value_keyed.h"

#include <span>

// How the JSON classes reach the containers that hold their values, and make themselves without a class call.

namespace zelk::internal {

/// The list of an array's field "_items" and the map of an object's field "_pairs", each with a reference of its own;
/// empty for an instance made without one. A write of the field on another thread may drop every other reference to
/// the list or the map, so a caller keeps the handle for as long as it uses what the handle holds. The lines of the
/// list or the map that reading its items or pairs touches first are asked for from memory before the reference is
/// taken, so that the waits for them overlap.
Any fetch_items_of_array(Any const& array) noexcept;
Any fetch_pairs_of_object(Any const& object) noexcept;
/// Calls `read` with the items of the list of a plain array, as `fetch_items_of_array` finds it, while the array's lock
/// and the list's are both held, and answers what `read` answers. Where either lock is held already, or the array is no
/// plain array with a list, it calls nothing and answers false: it never waits, so a caller may hold another object's
/// lock. `read` must run none but our own code and take no lock that it waits for.
bool read_items_at_once(Any const& array, function_ref<bool(std::span<Any const>)> read);
/// The same for the pairs of the map of an object, as `fetch_pairs_of_object` finds it.
bool read_pairs_at_once(Any const& object, function_ref<bool(object_value_keyed::table const&)> read);
/// Takes the lock of an object and its map's where both are free at once, and answers the map, whose pairs the caller
/// may then read as they are stored until it gives both back with `unlock_pairs`; else null, with neither held. It
/// never waits, so a caller may hold another object's lock, and may hold these across reads of other objects' at once.
object_value_keyed const* lock_pairs_at_once(Any const& object) noexcept;
void unlock_pairs(Any const& object, object_value_keyed const* map) noexcept;
/// Asks for those lines of the list or the map of an array or an object a step ahead of those: its slot is read
/// under the instance's lock, without a reference.
void fetch_store_ahead(Any const& container, bool isObject) noexcept;

/// As `fetch_store_ahead`, where the instance's lock is free at once; where it is held, it asks for nothing. It never
/// waits, so a caller may hold another object's lock.
void fetch_store_at_once(Any const& container, bool isObject) noexcept;

using json_pairs = object_value_keyed::table;

/// Stores `value` under `key` in a table that nobody else sees yet; a later value of an equal key wins.
void put_pair(json_pairs& pairs, String const& key, Any value);
/// The same for a key, a String, whose hash, `hash_of_value(key)`, is known; the key and the value move into the table.
void put_pair(json_pairs& pairs, Any&& key, uint64_t hash, Any&& value);

/// Marks one level of a comparison of JSON containers, which walks into the nested ones. Past a depth that the stack
/// cannot be trusted with, it throws `std::length_error`, which the comparison's caller receives as an Error.
class nested_comparison {
public:
    nested_comparison();
    ~nested_comparison();
    nested_comparison(nested_comparison const&) = delete;
    nested_comparison& operator=(nested_comparison const&) = delete;
};

/// A new JsonArray of the items, which are not checked.
Any make_json_array(any_vector&& items);
/// A new JsonObject of the pairs, which are not checked, whose watchers hear of the changes of its map.
Any make_json_object(json_pairs&& pairs);
/// Ties the changes of the map of `object` to its own watchers.
void forward_changes_of_pairs(JsonObject const& object);

} // namespace zelk::internal
