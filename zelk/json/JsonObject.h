#pragma once

#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_KeyValue.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/List.h"
#include "zelk/json/JsonValue.h"
#include "zelk/values/String.h"

#include <initializer_list>
#include <utility>

namespace zelk {

/// A map from non-empty texts to JSON values. The pairs live in the hash map of the field "_pairs"; each change of
/// that map is told again to the object's own watchers. The map is made with the object and never replaced. It is
/// iterated as the tuples of each key and its value.
class WSHARED_API JsonObject : public virtual I_MutableMap<String, JsonValue>,
                               public virtual I_Iterable<I_KeyValue<String, JsonValue>> {
    ZELK_HANDLE(JsonObject, .bit = CastBit::JsonObject, .instance_prototype = false, .shell_fields = 2)

    static inline constinit meta_field<HashMap<String, Any>> const $_pairs{"_pairs", 0};
    static inline constinit meta_field<Option<I_Callable<None>>> const $_watcher{"_watcher", 1};
    static inline constinit meta_method<String> const $toString{"toString"};
    static inline constinit meta_method<JsonObject> const $fromString{"fromString"};

    JsonObject();
    /// A later pair of an equal key wins. The keys are not checked.
    JsonObject(std::initializer_list<std::pair<String const, JsonValue>> pairs);

    /// The value under `key`, or `fallback`.
    JsonValue get(String const& key, JsonValue const& fallback = {}) const;
    JsonValue operator[](String const& key) const { return get(key); }
    /// "Empty key." for the empty text, the frozen Error once the object is frozen.
    Result<None> set(String const& key, JsonValue const& value) const;
    /// The value removed; None when the key is absent or the object frozen.
    JsonValue remove(String const& key) const;
    bool contains(String const& key) const;
    Result<None> clear() const;
    bool empty() const;
    uint64_t length() const;
    /// The keys, and the values in the same order, each of a snapshot of its own.
    List<String> keys() const;
    List<JsonValue> values() const;

    /// Exchanges the pairs of the two objects; the watchers of both hear of it.
    Result<None> swap(JsonObject const& other) const;

    /// A copy that shares no array or object with this one at any depth; the scalars are shared.
    JsonObject clone() const;
    JsonObject deepClone() const { return clone(); }

    String toString(unsigned int options = 0) const;

    /// The object that `text` holds, the reader's Error, or "The document doesn't contain an object.".
    static Result<JsonObject> fromString(String const& text);
    /// JSON text, a document's object or any map of texts to convertible values as an object; None where that cannot
    /// be.
    static Result<Option<JsonObject>> tryFrom(Any const& value);
};

} // namespace zelk
