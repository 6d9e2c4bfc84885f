/*
 * Copies a JSON tree depth first with a stack of frames in place of recursion. A frame takes a
 * snapshot of its container's entries when it opens, gathers their copies, and at its end builds
 * the new container and hands it to the frame below. A set of the containers now open tells a
 * cycle from a container that merely occurs twice.
 */
#include "zelk/json/json_clone.h"

#include "zelk/json/json_storage.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_list.h"

#include <unordered_set>
#include <vector>

namespace zelk::internal {
namespace {

/// A container being copied: the entries of its snapshot (for an object, keys and values in turn) and what has been
/// copied of them.
struct copy_frame {
    // Holds the container while its address is in the path set, so that no other object can take
    // that address meanwhile.
    Any source;
    bool isObject = false;
    std::vector<Any> entries{};
    size_t next = 0;
    any_vector items{};
    json_pairs pairs{};
};

/// The array or the object that `value` is or stands for, as a computed value or a weak reference; else nothing.
Any json_container_of(Any const& value, bool& isObject)
{
    if (!is_kind(value, ObjectType::INSTANCE) && !is_kind(value, ObjectType::COMPUTED) &&
        !is_kind(value, ObjectType::WEAK_REF))
        return {};
    if (auto const array = JsonArray::cast(value)) {
        isObject = false;
        return array.unwrap();
    }
    isObject = true;
    auto const object = JsonObject::cast(value);
    return object ? Any(object.unwrap()) : Any();
}

copy_frame open_copy(Any const& source, bool isObject)
{
    copy_frame frame{.source = source, .isObject = isObject};
    if (isObject) {
        Any const held = fetch_pairs_of_object(source);
        if (auto const* map = object_if<object_value_hash_map>(held))
            for (auto& [key, value] : map->copy_and_load_pairs()) {
                frame.entries.push_back(key);
                frame.entries.push_back(value);
            }
    } else if (Any const held = fetch_items_of_array(source); auto const* list = object_if<object_value_list>(held)) {
        frame.entries = list->copy_and_load_items_std_vector();
    }
    return frame;
}

} // namespace

Any clone_json_value(Any const& value)
{
    bool isObject = false;
    Any const container = json_container_of(value, isObject);
    // A computed value that leads to no container is returned itself, not its result.
    if (!object_of(container))
        return value;
    std::vector<copy_frame> open;
    std::unordered_set<void const*> path{object_of(container)};
    open.push_back(open_copy(container, isObject));
    for (;;) {
        copy_frame& frame = open.back();
        if (frame.next == frame.entries.size()) {
            Any copy =
                frame.isObject ? make_json_object(std::move(frame.pairs)) : make_json_array(std::move(frame.items));
            // Leaving the path here lets a container that occurs twice side by side be copied
            // twice rather than become null.
            path.erase(object_of(frame.source));
            open.pop_back();
            if (open.empty())
                return copy;
            copy_frame& parent = open.back();
            // The parent's `next` is already past the key and the value: after its first member it
            // is 2, and the key lies at 0.
            if (parent.isObject)
                put_pair(parent.pairs, unchecked_cast<String>(parent.entries[parent.next - 2]), std::move(copy));
            else
                parent.items.push_back(std::move(copy));
            continue;
        }
        // The key is copied, not moved, as it is read again from `entries` when a nested container
        // closes.
        Any const key = frame.isObject ? frame.entries[frame.next++] : Any();
        Any entry = std::move(frame.entries[frame.next++]);
        if (Any const inner = json_container_of(entry, isObject); object_of(inner)) {
            if (!path.contains(object_of(inner))) {
                path.insert(object_of(inner));
                // The push may move the frames, after which `frame` refers to none of them; the
                // next turn fetches the innermost anew.
                open.push_back(open_copy(inner, isObject));
                continue;
            }
            entry = Any();
        }
        if (frame.isObject)
            put_pair(frame.pairs, unchecked_cast<String>(key), std::move(entry));
        else
            frame.items.push_back(std::move(entry));
    }
}

} // namespace zelk::internal
