#pragma once

#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/String.h"

namespace zelk {

class JsonArray;
class JsonObject;

/// A value of a JSON tree: null (None, also an empty handle), a Boolean, a Float (every number), a String, a JsonArray
/// or a JsonObject.
using JsonValue = Union<None, Boolean, Float, JsonArray, JsonObject, String>;

} // namespace zelk
