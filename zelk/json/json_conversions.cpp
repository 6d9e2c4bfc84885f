#include "zelk/json/json_conversions.h"

#include "zelk/base/function_ref.h"
#include "zelk/base/recursion_guard.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/element_cursor.h"
#include "zelk/collections/elements.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/Error.h"
#include "zelk/core/results.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/json_clone.h"
#include "zelk/json/json_storage.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <optional>

namespace zelk::internal {
namespace {

/// Reads the root of a document made from text, when it is of the kind wanted.
template <class Container>
Result<Option<Container>> root_of_text(String const& text)
{
    JsonDocument const document = ZELK_TRY(JsonDocument::fromString(text));
    if constexpr (std::is_same_v<Container, JsonArray>)
        return document.array();
    else
        return document.object();
}

/// Calls `take` with each element of `iterable` until it answers false, and answers whether every element was taken.
/// A built-in container gives each of its elements, an Error among them; any other iterable gives them through its
/// iterator, and one that gives no iterator, or whose iterator answers an Error, takes no part. A failed allocation
/// is thrown on.
bool take_elements(Any const& iterable, function_ref<bool(Any const&)> take)
{
    Any const array = JsonArray::cast(iterable) ? fetch_items_of_array(iterable) : Any();
    Any const& held = object_of(array) ? array : iterable;
    if (auto items = snapshot_of(held)) {
        for (Any& element : *items)
            if (!take(load_if_external(std::move(element))))
                return false;
        return true;
    }
    std::optional<iterator_iterable> cursor;
    try {
        cursor.emplace(Any::getType(), held);
    } catch (Error const& failure) {
        if (is_bad_alloc(failure))
            throw;
        return false;
    }
    for (; !cursor->ended(); ++*cursor)
        if (!take(**cursor))
            return false;
    return cursor->outcome().has_value();
}

/// The JSON value of an element or a member, as `to_json_value` gives it, except that the None of a JSON container's
/// own items and members is the JSON null that it already is.
bool to_json_item(Any const& value, Any& result, bool ofJsonContainer)
{
    if (ofJsonContainer && is_none(value)) {
        result = Any();
        return true;
    }
    return to_json_value(value, result);
}

/// The elements of an iterable converted, or None when one of them has no JSON value.
Result<Option<JsonArray>> array_of_elements(Any const& iterable)
{
    recursion_guard const guard(Activity::CONVERT, object_of(iterable));
    if (guard.reentered())
        return Option<JsonArray>();
    bool const ofArray = JsonArray::cast(iterable).has_value();
    any_vector items;
    bool const convertible = take_elements(iterable, [&](Any const& element) {
        Any item;
        if (!to_json_item(element, item, ofArray))
            return false;
        items.push_back(std::move(item));
        return true;
    });
    if (!convertible)
        return Option<JsonArray>();
    return Option<JsonArray>(unchecked_cast<JsonArray>(make_json_array(std::move(items))));
}

/// Stores a key and the JSON value of `value`; false when the key is no non-empty String or the value has none.
bool take_pair(json_pairs& pairs, Any const& key, Any const& value, bool ofObject)
{
    auto const text = is_kind(key, ObjectType::STRING) ? String::cast(key) : Option<String>();
    if (!text || text.unwrap().isEmpty())
        return false;
    Any converted;
    if (!to_json_item(value, converted, ofObject))
        return false;
    put_pair(pairs, text.unwrap(), std::move(converted));
    return true;
}

Result<Option<JsonObject>> object_of_pairs(I_Map_Generic const& map)
{
    recursion_guard const guard(Activity::CONVERT, object_of(map));
    if (guard.reentered())
        return Option<JsonObject>();
    json_pairs pairs;
    bool const ofObject = JsonObject::cast(map).has_value();
    Any const held = ofObject ? fetch_pairs_of_object(map) : Any(map);
    auto const* builtIn = object_if<object_value_hash_map>(held);
    if (builtIn) {
        for (auto const& [key, value] : builtIn->copy_and_load_pairs())
            if (!take_pair(pairs, key, value, ofObject))
                return Option<JsonObject>();
        return Option<JsonObject>(unchecked_cast<JsonObject>(make_json_object(std::move(pairs))));
    }
    // Each element of any other map is a key and its value.
    bool const convertible = take_elements(map, [&](Any const& item) {
        auto const pair = I_Sequence_Generic::cast(item);
        if (!pair)
            return false;
        auto const key = pair.unwrap().at(0);
        auto const value = pair.unwrap().at(1);
        return !is_error_result(key) && !is_error_result(value) && take_pair(pairs, key, value, ofObject);
    });
    if (!convertible)
        return Option<JsonObject>();
    return Option<JsonObject>(unchecked_cast<JsonObject>(make_json_object(std::move(pairs))));
}

} // namespace

bool to_json_value(Any const& value, Any& result)
{
    if (is_none(value))
        return false;
    if (is_kind(value, ObjectType::BOOLEAN) || is_kind(value, ObjectType::FLOAT) ||
        is_kind(value, ObjectType::STRING)) {
        result = value;
        return true;
    }
    if (is_kind(value, ObjectType::INTEGER)) {
        result = Float(static_cast<double>(unchecked_cast<Integer>(value).value()));
        return true;
    }
    // What stands for a value (a computed value, a weak reference, a prototype) converts as that value.
    if (auto const flag = Boolean::cast(value); flag.has_value())
        return to_json_value(flag.unwrap(), result);
    if (auto const whole = Integer::cast(value); whole.has_value())
        return to_json_value(whole.unwrap(), result);
    if (auto const number = Float::cast(value); number.has_value())
        return to_json_value(number.unwrap(), result);
    if (auto const text = String::cast(value); text.has_value())
        return to_json_value(text.unwrap(), result);
    if (auto const array = JsonArray::cast(value)) {
        result = array.unwrap();
        return true;
    }
    if (auto const object = JsonObject::cast(value)) {
        result = object.unwrap();
        return true;
    }
    if (auto const document = JsonDocument::cast(value)) {
        if (auto const array = document.unwrap().array()) {
            result = array.unwrap();
            return true;
        }
        if (auto const object = document.unwrap().object()) {
            result = object.unwrap();
            return true;
        }
    }
    // A nested sequence or iterable that converts to no array is null in the array or the object that holds it.
    if (auto const sequence = I_Sequence_Generic::cast(value)) {
        auto const array = array_of_elements(sequence.unwrap());
        if (!array.is_error()) {
            result = array.unwrap();
            return true;
        }
    }
    if (auto const map = I_Map_Generic::cast(value)) {
        auto const object = object_of_pairs(map.unwrap());
        if (!object.is_error() && object.unwrap().has_value()) {
            result = object.unwrap();
            return true;
        }
    }
    if (auto const iterable = I_Iterable_Generic::cast(value)) {
        auto const array = array_of_elements(iterable.unwrap());
        if (!array.is_error()) {
            result = array.unwrap();
            return true;
        }
    }
    return false;
}

Result<Option<JsonArray>> json_array_from(Any const& value)
{
    try {
        if (auto const text = String::cast(value); text.has_value())
            return root_of_text<JsonArray>(text.unwrap());
        if (auto const document = JsonDocument::cast(value)) {
            auto const array = document.unwrap().array();
            return array ? Option<JsonArray>(array.unwrap().clone()) : Option<JsonArray>();
        }
        if (auto const iterable = I_Iterable_Generic::cast(value))
            return array_of_elements(iterable.unwrap());
        return Option<JsonArray>();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

Result<Option<JsonObject>> json_object_from(Any const& value)
{
    try {
        if (auto const document = JsonDocument::cast(value)) {
            auto const object = document.unwrap().object();
            return object ? Option<JsonObject>(object.unwrap().clone()) : Option<JsonObject>();
        }
        if (auto const map = I_Map_Generic::cast(value))
            return object_of_pairs(map.unwrap());
        if (auto const text = String::cast(value); text.has_value())
            return root_of_text<JsonObject>(text.unwrap());
        return Option<JsonObject>();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

Result<Option<JsonDocument>> json_document_from(Any const& value)
{
    try {
        if (auto const array = JsonArray::cast(value))
            return Option<JsonDocument>(JsonDocument(array.unwrap().clone()));
        if (auto const object = JsonObject::cast(value))
            return Option<JsonDocument>(JsonDocument(object.unwrap().clone()));
        if (auto const text = String::cast(value); text.has_value())
            return Option<JsonDocument>(ZELK_TRY(JsonDocument::fromString(text.unwrap())));
        if (auto const object = json_object_from(value); !object.is_error() && object.unwrap().has_value())
            return Option<JsonDocument>(JsonDocument(object.unwrap().unwrap()));
        if (auto const array = json_array_from(value); !array.is_error() && array.unwrap().has_value())
            return Option<JsonDocument>(JsonDocument(array.unwrap().unwrap()));
        return Option<JsonDocument>();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

} // namespace zelk::internal
