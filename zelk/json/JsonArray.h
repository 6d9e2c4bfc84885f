#pragma once

#include "zelk/collections/List.h"
// The list's constructors name every kind of JSON value, the object included.
#include "zelk/json/JsonObject.h"
#include "zelk/json/JsonValue.h"

#include <initializer_list>

namespace zelk {

/// A list of JSON values: a class derived from List, whose items live in the built-in list of its field "_items".
/// Each change is told to the array's watchers.
class WSHARED_API JsonArray : public List<JsonValue> {
    ZELK_HANDLE(JsonArray, .bit = CastBit::JsonArray, .instance_prototype = false)

    static inline constinit meta_method<String> const $toString{"toString"};
    static inline constinit meta_method<JsonArray> const $fromString{"fromString"};

    JsonArray();
    JsonArray(std::initializer_list<JsonValue> items);

    /// Exchanges the items of the two arrays; "An invalid object." when either has no items, the frozen Error when
    /// either is frozen.
    Result<None> swap(JsonArray const& other) const;

    /// A copy that shares no array or object with this one at any depth; the scalars are shared.
    JsonArray clone() const;
    JsonArray deepClone() const { return clone(); }

    /// The JSON text, laid out by the `JsonFormat` bits of `options`.
    String toString(unsigned int options = 0) const;

    /// The array that `text` holds, the reader's Error, or "The document doesn't contain an array.".
    static Result<JsonArray> fromString(String const& text);
    /// JSON text, a document's array or any iterable of convertible values as an array; None where that cannot be.
    static Result<Option<JsonArray>> tryFrom(Any const& value);
};

} // namespace zelk
