/*
 * Implements a mutable map from String to JsonValue over an object_value_hash_map kept in the slot
 * $_pairs. Readers take the map through fetch_pairs_of_object and give an empty answer or the
 * fallback when there is none. Changers take it through changeable_pairs, which also withholds the
 * map of a frozen object; set, clear and swap then let refusal_of name the reason. Parsing,
 * writing, cloning and the conversion of other values go to the json helpers, and getClass
 * registers the methods under the cloneable and map interfaces.
 */
#include "zelk/json/JsonObject.h"

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/elements.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/json_clone.h"
#include "zelk/json/json_conversions.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_storage.h"
#include "zelk/json/json_writer.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

namespace {

/// The map of a live object, held. An instance made without its initialiser has none, and then holds nothing and
/// refuses every change.
Any changeable_pairs(JsonObject const& self) noexcept
{
    // One empty handle stands for both refusals, so a changer has a single null test to make after
    // object_if.
    return object_of(self)->is_frozen() ? Any() : fetch_pairs_of_object(self);
}

// Meant for use after changeable_pairs gave no map: for a live object that has one it would still
// answer "An invalid object.". The frozen mark comes first, so a frozen object that also lacks a
// map reports the frozen Error.
Result<None> refusal_of(JsonObject const& self)
{
    if (object_of(self)->is_frozen())
        return Error::frozen();
    return Error("An invalid object.");
}

/// Gives the new object its map, and a converted source's pairs.
Result<None> initialize(JsonObject const& self, Any const& from)
{
    // Runs before the None test, so that a construction without a source has a map as well, and
    // before the swap below, which refuses an object without one. A map that is already there
    // stays.
    if (!object_of(fetch_pairs_of_object(self)))
        set_slot_value(self, JsonObject::$_pairs.index, adopt(new object_value_hash_map(String::getType())));
    if (is_none(from))
        return {};
    Option<JsonObject> const converted = ZELK_TRY(JsonObject::tryFrom(from));
    // The pairs come in by exchange, not one by one through set. If swap refuses, the construction
    // ends with its Error.
    ZELK_TRY(self.swap(converted.unwrap()));
    return {};
}

// A document on the other side counts as the object at its root, so {"a": 1} and a document of the
// same text are compared map to map. A document with an array at its root gives no counterpart and
// is ordered by address.
Ordering compare_with(JsonObject const& self, Any const& other)
{
    nested_comparison const level;
    Option<JsonObject> counterpart = JsonObject::cast(other);
    if (!counterpart)
        if (auto const document = JsonDocument::cast(other))
            counterpart = document.unwrap().object();
    if (!counterpart)
        return Ordering::fromSign(address_order(self, other));
    // Passes the maps and not the two JsonObjects, so the pairs decide and not the instances that
    // hold them.
    return Ordering::fromSign(compare_objects_value(slot_value(self, JsonObject::$_pairs.index),
                                                    slot_value(counterpart.unwrap(), JsonObject::$_pairs.index)));
}

Any convert_to(JsonObject const& self, Class_Generic const& type)
{
    if (is_same(type, String::getClass()))
        return self.toString();
    return UnsupportedConversion();
}

String display_of(JsonObject const& self)
{
    return self.toString();
}

Result<Option<JsonObject>> try_from(Any const& value, Option<Class_Generic> const&)
{
    return JsonObject::tryFrom(value);
}

} // namespace

// The reading methods and the properties override I_Map_Generic, while clear, remove and set
// override I_MutableMap_Generic; swap is not registered and stays a C++ method. Of the two slots,
// $_pairs is listed as persistent and $_watcher is not.
Class<JsonObject> const& JsonObject::getClass()
{
    // keysType and valuesType ignore the object and answer with fixed types. The unary plus turns
    // their lambdas, which capture nothing, into plain function pointers.
    return describe_once<JsonObject>([](class_builder& type) {
        type.extends<I_Cloneable, I_MutableMap<String, JsonValue>>()
            .post_init(forward_changes_of_pairs)
            .doc("Class that wraps a JSON object.")
            .example_cpp("const JsonObject obj {{ \"A\"_string, 1. }}; print( obj );")
            .example_js("zelk.JsonObject( {'A': 123, 'B': [true]} )")
            .example_py("zelk.JsonObject( {\"A\": 123, \"B\": [True]} )")
            .enums_expose<JsonFormat>()
            .methods(method(Any::$__init__, initialize, "self, from")
                         .defaults(None())
                         .example_cpp("const JsonObject obj {{ \"A\"_string, 1. }};")
                         .example_js_py("zelk.JsonObject('{\"A\": 123, \"B\": [true]}')"),
                     method(Any::$__compare__, compare_with, "self, other"),
                     method(Any::$__display__, display_of, "self"),
                     method($toString, &JsonObject::toString, "self, options")
                         .defaults(0)
                         .doc("Converts an object to a JSON string.")
                         .example_cpp("JsonObject().toString();")
                         .example_js("zelk.JsonObject.toString({})")
                         .example_py("zelk.JsonObject().toString()"),
                     method($fromString, &JsonObject::fromString, "")
                         .independent()
                         .doc("Returns 'JsonObject' instance if the string contains valid JSON document with object.")
                         .example_cpp("JsonObject::fromString( \"{}\"_string );")
                         .example_js_py("zelk.JsonObject.fromString('{}')"),
                     method(Any::$__tryFrom__, try_from, "")
                         .defaults(None())
                         .independent()
                         .example_cpp("const auto obj = JsonObject::tryFrom( \"{}\"_string ).unwrap().unwrap();")
                         .example_js_py("zelk.JsonObject.tryFrom( '{}' )"),
                     method(Any::$__tryConvertTo__, convert_to, "")
                         .example_cpp("const JsonObject obj;\nconst auto s = obj.tryConvertTo<String>();")
                         .example_js("zelk.JsonObject.tryConvertTo( {}, zelk.String )")
                         .example_py("zelk.JsonObject({}).tryConvertTo( zelk.String )"))
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &JsonObject::clone, "self")
                                               .example_cpp("const JsonObject obj;\nconst auto c = obj.copy();")
                                               .example_js("zelk.JsonObject.clone({})")
                                               .example_py("zelk.JsonObject({}).clone()"),
                                           method(I_Cloneable::$deepClone, &JsonObject::deepClone, "self")
                                               .example_cpp("const JsonObject obj;\nconst auto c = obj.deepClone();")
                                               .example_js("zelk.JsonObject.deepClone({})")
                                               .example_py("zelk.JsonObject({}).deepClone()"))
            .override_methods<I_Map_Generic>(
                method(I_Map_Generic::$contains, &JsonObject::contains, "self, key")
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.contains( \"A\"_bytea );")
                    .example_js("zelk.JsonObject.contains({'A': true}, 'A')")
                    .example_py("zelk.JsonObject({'A': True}).contains('A')"),
                method(I_Map_Generic::$get, &JsonObject::get, "self, key, fallback")
                    .defaults(None())
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.get( \"A\"_string );")
                    .example_js("zelk.JsonObject.get({'A': true}, 'A')")
                    .example_py("zelk.JsonObject({'A': True})[ 'A' ]"))
            .override_methods<I_MutableMap_Generic>(
                method(I_MutableMap_Generic::$clear, &JsonObject::clear, "self")
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.clear();")
                    .example_py("obj = zelk.JsonObject({'A': True})\nobj.clear()\nreturn obj"),
                method(I_MutableMap_Generic::$remove, &JsonObject::remove, "self, key")
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.remove( \"A\"_string );")
                    .example_py("obj = zelk.JsonObject({'A': True})\nobj.remove('A')\nreturn obj"),
                method(I_MutableMap_Generic::$set, &JsonObject::set, "self, key, value")
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.set( \"A\"_string, false );")
                    .example_py("obj = zelk.JsonObject({'A': True})\nobj['A'] = False\nreturn obj"))
            .override_properties<I_Map_Generic>(
                property(I_Map_Generic::$$__isEmpty__, &JsonObject::empty)
                    .example_cpp("const JsonObject obj;\nobj.isEmpty();")
                    .example_js("zelk.JsonObject.isEmpty({})")
                    .example_py("zelk.JsonObject({}).isEmpty"),
                property(I_Map_Generic::$$keys, &JsonObject::keys)
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.keys();")
                    .example_js("zelk.JsonObject.keys({'A': true})")
                    .example_py("zelk.JsonObject({'A': True}).keys"),
                property(
                    I_Map_Generic::$$keysType, +[](JsonObject const&) { return String::getType(); })
                    .example_cpp("JsonObject().keysType();")
                    .example_py("zelk.JsonObject().keysType"),
                property(I_Map_Generic::$$__length__, &JsonObject::length)
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.length();")
                    .example_js("zelk.JsonObject.length({'A': true})")
                    .example_py("zelk.JsonObject({'A': True}).length"),
                property(I_Map_Generic::$$values, &JsonObject::values)
                    .example_cpp("const JsonObject obj({{ \"A\"_string, true }});\nobj.values();")
                    .example_js("zelk.JsonObject.values({'A': true})")
                    .example_py("zelk.JsonObject({'A': True}).values"),
                property(
                    I_Map_Generic::$$valuesType, +[](JsonObject const&) { return JsonValue::getType(); })
                    .example_cpp("JsonObject().valuesType();")
                    .example_py("zelk.JsonObject().valuesType"))
            .fields_persistent($_pairs)
            .fields($_watcher);
    });
}

JsonObject::JsonObject() : Any(make_json_object({})) {}

JsonObject::JsonObject(std::initializer_list<std::pair<String const, JsonValue>> pairs) : Any(make_json_object({}))
{
    // The pairs are gathered in a table of their own and put in place with one call, so the
    // object's map is not filled step by step.
    json_pairs table;
    for (auto const& [key, value] : pairs)
        put_pair(table, key, value);
    // The temporary handle lives to the end of this statement, which covers the use of the
    // reference taken from it.
    object_as<object_value_hash_map>(fetch_pairs_of_object(*this)).replace_unsafe(std::move(table));
}

JsonValue JsonObject::get(String const& key, JsonValue const& fallback) const
{
    // Reads without asking for the frozen mark, so a frozen object still answers. The handle keeps
    // the map alive while pairs, a bare pointer, is in use; the methods below hold theirs for the
    // same reason.
    Any const held = fetch_pairs_of_object(*this);
    auto const* pairs = object_if<object_value_hash_map>(held);
    // The fallback serves twice: the map receives it along with the key, and it is the answer when
    // there is no map.
    return pairs ? unchecked_cast<JsonValue>(pairs->get(key, fallback)) : fallback;
}

Result<None> JsonObject::set(String const& key, JsonValue const& value) const
{
    // Tested before the object's state, so an empty key on a frozen object reports "Empty key."
    // and not the frozen Error.
    if (key.isEmpty())
        return Error("Empty key.");
    Any const held = changeable_pairs(*this);
    auto* pairs = object_if<object_value_hash_map>(held);
    if (!pairs)
        return refusal_of(*this);
    // The object's own mark was tested above. The map can still refuse for a freeze of its own,
    // which done_unless_frozen turns into the Error.
    return done_unless_frozen(pairs->set(key, value));
}

// The result type has no room for an Error, so a frozen object or one without a map gives
// JsonValue() and stays as it was.
JsonValue JsonObject::remove(String const& key) const
{
    Any const held = changeable_pairs(*this);
    auto* pairs = object_if<object_value_hash_map>(held);
    return pairs ? unchecked_cast<JsonValue>(pairs->remove(key)) : JsonValue();
}

bool JsonObject::contains(String const& key) const
{
    Any const held = fetch_pairs_of_object(*this);
    auto const* pairs = object_if<object_value_hash_map>(held);
    return pairs && pairs->contains(key);
}

Result<None> JsonObject::clear() const
{
    // Passes the same gate as set, so a frozen object keeps its pairs.
    Any const held = changeable_pairs(*this);
    auto* pairs = object_if<object_value_hash_map>(held);
    if (!pairs)
        return refusal_of(*this);
    return done_unless_frozen(pairs->clear());
}

bool JsonObject::empty() const
{
    // Goes by length(), so an object without a map counts as empty.
    return length() == 0;
}

uint64_t JsonObject::length() const
{
    Any const held = fetch_pairs_of_object(*this);
    auto const* pairs = object_if<object_value_hash_map>(held);
    return pairs ? pairs->length() : 0;
}

List<String> JsonObject::keys() const
{
    Any const held = fetch_pairs_of_object(*this);
    auto const* pairs = object_if<object_value_hash_map>(held);
    // The list is built from a vector of its own, so keys added to the object later do not appear
    // in it. Without a map it is an empty list that still has String as its item type.
    return unchecked_cast<List<String>>(make_list_of(pairs ? pairs->keys() : any_vector(), String::getType()));
}

List<JsonValue> JsonObject::values() const
{
    Any const held = fetch_pairs_of_object(*this);
    auto const* pairs = object_if<object_value_hash_map>(held);
    // The cast is unchecked, so the item type given here has to match the List<JsonValue> of the
    // signature.
    return unchecked_cast<List<JsonValue>>(make_list_of(pairs ? pairs->values() : any_vector(), JsonValue::getType()));
}

Result<None> JsonObject::swap(JsonObject const& other) const
{
    // This object is tested before the other, so with both unusable the Error speaks of this one:
    // frozen here and no map there gives Error::frozen().
    Any const heldMine = changeable_pairs(*this);
    auto* mine = object_if<object_value_hash_map>(heldMine);
    if (!mine)
        return refusal_of(*this);
    Any const heldTheirs = changeable_pairs(other);
    auto* theirs = object_if<object_value_hash_map>(heldTheirs);
    if (!theirs)
        return refusal_of(other);
    // Stands after both tests, so a frozen object swapped with itself is still refused, while a
    // live one succeeds with nothing done.
    if (mine == theirs)
        return {};
    // The maps trade their contents and each slot keeps the map it had, so a holder of one map
    // finds the other's pairs in it afterwards.
    return done_unless_frozen(mine->swap(*theirs));
}

JsonObject JsonObject::clone() const
{
    // The cast goes unchecked on the rule that an object clones to an object.
    return unchecked_cast<JsonObject>(clone_json_value(*this));
}

String JsonObject::toString(unsigned int options) const
{
    return write_json_text(*this, options);
}

Result<JsonObject> JsonObject::fromString(String const& text)
{
    // Broken text leaves here with the reader's Error. The text [1] parses but fails the cast and
    // gets the message below.
    JsonValue const value = ZELK_TRY(parse_json_string(text));
    if (auto object = JsonObject::cast(value))
        return object.unwrap();
    return Error("The document doesn't contain an object.");
}

Result<Option<JsonObject>> JsonObject::tryFrom(Any const& value)
{
    // Construction from a value takes this path too, and initialize then swaps the pairs out of
    // the object returned.
    return json_object_from(value);
}

} // namespace zelk
