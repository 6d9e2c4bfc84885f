/*
 * Gives JsonArray its construction, exchange, copying, comparison and text forms, and registers
 * them for the class. The items sit in an object_value_list that fetch_items_of_array hands out;
 * code here keeps that handle in a local for as long as it uses the raw list. Parsing, writing,
 * cloning and conversion are passed to the json helpers. The functions in the unnamed namespace
 * adapt the C++ methods to the signatures that getClass registers, and construction from a value
 * goes through the same tryFrom as an explicit conversion.
 */
#include "zelk/json/JsonArray.h"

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
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"

namespace zelk {

using namespace internal;

namespace {

/// A construction from None keeps the new array; any other source gives the array that it converts to.
Result<JsonArray> initialize(JsonArray const& self, Any const& from)
{
    // The None that getClass sets as the default of from lands here, so a construction without an
    // argument keeps the instance it was called on.
    if (is_none(from))
        return self;
    // A failed conversion leaves through ZELK_TRY. Otherwise the converted array is the result and
    // self receives no items.
    Option<JsonArray> const converted = ZELK_TRY(JsonArray::tryFrom(from));
    return converted.unwrap();
}

// A document on the other side counts as the array at its root, so [1] against a document of [1]
// compares two lists. A document whose root is an object yields no counterpart and falls to the
// address order.
Ordering compare_with(JsonArray const& self, Any const& other)
{
    // Must live until the return, so that the comparison of the items runs within it.
    nested_comparison const level;
    Option<JsonArray> counterpart = JsonArray::cast(other);
    if (!counterpart)
        if (auto const document = JsonDocument::cast(other))
            counterpart = document.unwrap().array();
    if (!counterpart)
        return Ordering::fromSign(address_order(self, other));
    return Ordering::fromSign(compare_objects_value(raw_list_value(self), raw_list_value(counterpart.unwrap())));
}

// The target is matched by class identity. Anything but String gets the UnsupportedConversion
// value, returned as an ordinary Any and not as an Error.
Any convert_to(JsonArray const& self, Class_Generic const& type)
{
    if (is_same(type, String::getClass()))
        return self.toString();
    return UnsupportedConversion();
}

Result<Option<JsonArray>> try_from(Any const& value, Option<Class_Generic> const&)
{
    return JsonArray::tryFrom(value);
}

} // namespace

// The defaults steer the methods: None for from leads initialize to keep the new array, and 0 for
// options lets toString serve as the display method too. fromString and the conversion from a
// value are marked independent, as they take no self.
Class<JsonArray> const& JsonArray::getClass()
{
    return describe_once<JsonArray>([](class_builder& type) {
        type.extends<List<JsonValue>>()
            .doc("List of JSON values.")
            .example_cpp("const auto s = JsonArray({ \"A\"_string, 1. }).toString();")
            .example_js("zelk.JsonArray('[\"A\", 123]').toString()")
            .example_py("zelk.JsonArray([\"A\", 123]).toString()")
            .enums_expose<JsonFormat>()
            .methods(method(Any::$__init__, initialize, "self, from")
                         .defaults(None())
                         .example_cpp("const JsonArray obj { \"A\"_string, 1. };")
                         .example_js("zelk.JsonArray('[\"A\", 123]')")
                         .example_py("zelk.JsonArray([\"A\", 123])"),
                     method(Any::$__compare__, compare_with, "self, other"),
                     method($toString, &JsonArray::toString, "self, options")
                         .defaults(0)
                         .doc("Converts an object to a JSON string.")
                         .example_cpp("JsonArray().toString();")
                         .example_js("zelk.JsonArray.toString([])")
                         .example_py("zelk.JsonArray().toString()"),
                     method($fromString, &JsonArray::fromString, "")
                         .independent()
                         .doc("Returns 'JsonArray' instance if the string contains valid JSON document with array.")
                         .example_cpp("JsonArray::fromString( \"[]\"_string );")
                         .example_js_py("zelk.JsonArray.fromString('[]')"),
                     method(Any::$__tryFrom__, try_from, "")
                         .defaults(None())
                         .independent()
                         .example_cpp("const auto arr = JsonArray::tryFrom( \"[]\"_string ).unwrap().unwrap();")
                         .example_js_py("zelk.JsonArray.tryFrom( '[]' )"),
                     method(Any::$__tryConvertTo__, convert_to, "")
                         .example_cpp("const JsonArray arr;\nconst auto s = arr.tryConvertTo<String>();")
                         .example_js("zelk.JsonArray.tryConvertTo( [], zelk.String )")
                         .example_py("zelk.JsonArray([]).tryConvertTo( zelk.String )"))
            .override_methods<List_Generic>(method(Any::$__display__, &JsonArray::toString, "").defaults(0),
                                            method(List_Generic::$swap, &JsonArray::swap, "self, other")
                                                .example_cpp("const JsonArray arr { 1, 2 };\narr.swap( JsonArray() );")
                                                .example_py("a = zelk.JsonArray([])\na.swap([1, 2])\nreturn a"))
            .override_methods<List_Generic>(method(I_Cloneable::$clone, &JsonArray::clone, "self")
                                                .example_cpp("const JsonArray arr;\nconst auto c = arr.clone();")
                                                .example_js("zelk.JsonArray.clone([])")
                                                .example_py("zelk.JsonArray([]).clone()"),
                                            method(I_Cloneable::$deepClone, &JsonArray::deepClone, "self")
                                                .example_cpp("const JsonArray arr;\nconst auto c = arr.deepClone();")
                                                .example_js("zelk.JsonArray.deepClone([])")
                                                .example_py("zelk.JsonArray([]).deepClone()"));
    });
}

JsonArray::JsonArray() : Any(make_json_array({})) {}

JsonArray::JsonArray(std::initializer_list<JsonValue> items) : Any(make_json_array({}))
{
    // Held until the constructor ends, since list is a bare reference into it.
    Any const held = fetch_items_of_array(*this);
    auto& list = object_as<object_value_list>(held);
    // Makes room once, before the loop: three items reserve three places and are then appended in
    // the order given.
    list.reserve_unsafe(items.size());
    for (JsonValue const& item : items)
        list.append_unsafe(item);
}

Result<None> JsonArray::swap(JsonArray const& other) const
{
    // Both handles last until the return, so neither list can go away while the raw pointers are
    // in use.
    Any const heldMine = fetch_items_of_array(*this);
    Any const heldTheirs = fetch_items_of_array(other);
    auto* mine = object_if<object_value_list>(heldMine);
    auto* theirs = object_if<object_value_list>(heldTheirs);
    if (!mine || !theirs)
        return Error("An invalid object.");
    // Two handles to one array arrive here with the same list. Nothing has to change, and the list
    // is not asked to swap with itself.
    if (mine == theirs)
        return {};
    return done_unless_frozen(mine->swap(*theirs));
}

JsonArray JsonArray::clone() const
{
    return unchecked_cast<JsonArray>(clone_json_value(*this));
}

String JsonArray::toString(unsigned int options) const
{
    return write_json_text(*this, options);
}

Result<JsonArray> JsonArray::fromString(String const& text)
{
    // The whole text is parsed before the kind of its root is looked at, so broken text gives the
    // reader's Error, while {} parses well and ends in the message below.
    JsonValue const value = ZELK_TRY(parse_json_string(text));
    if (auto array = JsonArray::cast(value))
        return array.unwrap();
    return Error("The document doesn't contain an array.");
}

Result<Option<JsonArray>> JsonArray::tryFrom(Any const& value)
{
    return json_array_from(value);
}

} // namespace zelk
