#pragma once

#include "zelk/json/JsonValue.h"

namespace zelk {

/// The root of a JSON text: an array or an object, shared with whoever else holds it.
class WSHARED_API JsonDocument : public virtual Any {
    ZELK_HANDLE(JsonDocument, .bit = CastBit::JsonDocument, .instance_prototype = false, .shell_fields = 2)

    static inline constinit meta_field<Option<JsonArray>> const $_array{"_array", 0};
    static inline constinit meta_field<Option<JsonObject>> const $_object{"_object", 1};
    static inline constinit meta_property<Option<JsonArray>> const $$array{"array"};
    static inline constinit meta_property<Option<JsonObject>> const $$object{"object"};
    static inline constinit meta_method<String> const $toString{"toString"};
    static inline constinit meta_method<JsonDocument> const $fromString{"fromString"};

    explicit JsonDocument(JsonArray const& array);
    explicit JsonDocument(JsonObject const& object);

    /// The root, when it is of that kind; else None.
    Option<JsonArray> array() const;
    Option<JsonObject> object() const;

    /// A document whose root is a copy that shares no container with this one.
    JsonDocument clone() const;
    JsonDocument deepClone() const { return clone(); }

    /// The JSON text, laid out by the `JsonFormat` bits of `options`; the empty text for a document without a root.
    String toString(unsigned int options = 0) const;

    /// The document that `text` holds, the reader's Error, or `Error::internal()` for a root that is no container.
    static Result<JsonDocument> fromString(String const& text);
    /// JSON text, a JSON container, or any map or iterable of convertible values as a document; None where that
    /// cannot be.
    static Result<Option<JsonDocument>> tryFrom(Any const& value);
};

} // namespace zelk
