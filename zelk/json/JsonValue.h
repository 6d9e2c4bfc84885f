#pragma once

#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/String.h"

namespace zelk {

class JsonArray;
class JsonObject;

/// A value of a JSON tree: null (None, also an empty handle), a Boolean, a Float (every number), a String, a JsonArray
/// or a JsonObject. Its Type is named "JsonValue", and so do scripts name it.
using JsonValue = Union<None, Boolean, Float, JsonArray, JsonObject, String>;

} // namespace zelk

namespace zelk::internal {

/// The statics of `JsonValue`.
template <>
struct union_statics<JsonValue> {
    /// What `JsonValue::cast` finds: the none object for an empty handle or a dead weak reference; a Boolean, a Float,
    /// a String, the none object or a JSON container (a document too) as it is; an Integer of at most 2^53 in
    /// magnitude as a new Float of its value; the result of a computed value and the target of a weak reference as
    /// they cast. Anything else gives an empty handle, so that a JSON null is never taken for no match; an option
    /// holds no value for either.
    WSHARED_API static Any find(Any const& value);

    /// The name of its Type, which the Types made of it show.
    static constexpr char const* name = "JsonValue";

    /// The shared none object, which a default `JsonValue` holds: a JSON null.
    WSHARED_API static Any made_by_default() noexcept;

    /// The Type "JsonValue": the union of the Types of the six kinds, made once.
    WSHARED_API static Type const& type();

    /// What the JSON text holds, a scalar at its root included, or the reader's Error.
    WSHARED_API static Result<JsonValue> fromString(String const& text);
};

} // namespace zelk::internal
