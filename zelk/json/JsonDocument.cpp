/*
 * Wraps the root of a JSON text in an instance with two slots, $_array and $_object, of which each
 * constructor fills one. Comparison, conversion, cloning and writing work from array() and
 * object(), which give None for a slot without a value of their kind, and choose their path by
 * which one answers. Parsing, writing and the conversion of other values are left to the json
 * helpers. fromString builds its document from what the reader returns, while construction from a
 * value goes through tryFrom.
 */
#include "zelk/json/JsonDocument.h"

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/describe.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_conversions.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"

namespace zelk {

using namespace internal;

namespace {

// Fills the slot it is given, 0 for an array or 1 for an object, and leaves the other as the new
// instance has it. Nothing here checks that slot and root match; the two constructors see to that
// by their parameter types.
Any make_document(uint32_t slot, Any const& root)
{
    Any document = unsafe_create_instance(JsonDocument::descriptor);
    // Stores the root itself and not a clone, so a later change to the array or object shows in
    // the document.
    set_slot_value(document, slot, root);
    return document;
}

/// A construction gives the document that its source converts to, in place of the new instance.
Result<JsonDocument> initialize(Any const& from)
{
    Option<JsonDocument> const converted = ZELK_TRY(JsonDocument::tryFrom(from));
    return converted.unwrap();
}

// The root is compared in the document's stead. Two documents of [1] meet as the array [1] against
// a document, and the comparison of JsonArray then takes that document's array in turn; JsonObject
// does the same for objects.
Ordering compare_with(JsonDocument const& self, Any const& other)
{
    if (auto const array = self.array())
        return Ordering::fromSign(compare_objects_value(array.unwrap(), other));
    if (auto const object = self.object())
        return Ordering::fromSign(compare_objects_value(object.unwrap(), other));
    return Ordering::fromSign(address_order(self, other));
}

Any convert_to(JsonDocument const& self, Class_Generic const& type)
{
    if (is_same(type, String::getClass()))
        return self.toString();
    // Asked for the kind of container it does not hold, a document answers None and not
    // UnsupportedConversion: a document of {} converted to JsonArray gives the empty option from
    // array().
    if (is_same(type, JsonArray::getClass()))
        return self.array();
    if (is_same(type, JsonObject::getClass()))
        return self.object();
    return UnsupportedConversion();
}

String display_of(JsonDocument const& self)
{
    return self.toString();
}

Result<Option<JsonDocument>> try_from(Any const& value, Option<Class_Generic> const&)
{
    return JsonDocument::tryFrom(value);
}

} // namespace

// __init__ is independent, unlike that of JsonArray: it takes a source and no self, and what it
// returns is the new document. The array and object properties are bound to the slots through
// reads, so a change to the C++ getters does not reach them.
Class<JsonDocument> const& JsonDocument::getClass()
{
    return describe_once<JsonDocument>([](class_builder& type) {
        type.extends<I_Cloneable>()
            .doc("Class that wraps a JSON document.")
            .example_cpp("const auto s = JsonDocument( JsonArray({ 1, 2, 3 }) ).toString();")
            .example_js("zelk.JsonDocument.toString({\"A\": [1, 2, 3]})")
            .example_py("zelk.JsonDocument([1, 2, 3]).toString()")
            .enums_expose<JsonFormat>()
            .methods(
                method(Any::$__compare__, compare_with, "self, other"), method(Any::$__display__, display_of, "self"),
                method(Any::$__init__, initialize, "from")
                    .independent()
                    .example_cpp("const JsonDocument doc( JsonArray({ 1, 2, 3 }) );")
                    .example_js("zelk.JsonDocument('[1, 2, 3]')")
                    .example_py("zelk.JsonDocument([1, 2, 3])"),
                method(Any::$__tryConvertTo__, convert_to, "")
                    .doc("Converts to String, JsonArray, or JsonObject.")
                    .example_cpp("const JsonDocument doc( JsonArray() );\nconst auto s = doc.tryConvertTo<String>();")
                    .example_js("zelk.JsonDocument.tryConvertTo( {}, zelk.String )")
                    .example_py("zelk.JsonDocument({}).tryConvertTo( zelk.String )"),
                method(Any::$__tryFrom__, try_from, "")
                    .defaults(None())
                    .independent()
                    .example_cpp("const auto doc = JsonDocument::tryFrom( \"{}\"_string ).unwrap().unwrap();")
                    .example_js("zelk.JsonDocument.tryFrom( '[]' )")
                    .example_py("zelk.JsonDocument.tryFrom( '{}' )"),
                method($fromString, &JsonDocument::fromString, "")
                    .independent()
                    .doc("Returns 'JsonDocument' instance if the string contains valid JSON document.")
                    .example_cpp("const auto doc = JsonDocument::fromString( \"[]\"_string ).unwrap();")
                    .example_js_py("zelk.JsonDocument.fromString('[]')"),
                method($toString, &JsonDocument::toString, "self, options")
                    .defaults(0)
                    .doc("Converts the document to a JSON string.")
                    .example_cpp("JsonDocument( JsonArray({ 1. }) ).toString();")
                    .example_js("zelk.JsonDocument.toString([])")
                    .example_py("zelk.JsonDocument('{}').toString()"))
            .override_methods<I_Cloneable>(
                method(I_Cloneable::$clone, &JsonDocument::clone, "self")
                    .doc("Creates new document, shares internal data.")
                    .example_cpp("const JsonDocument doc( JsonArray() );\nconst auto c = doc.clone();")
                    .example_js("zelk.JsonDocument.clone({})")
                    .example_py("zelk.JsonDocument({}).clone()"),
                method(I_Cloneable::$deepClone, &JsonDocument::deepClone, "self")
                    .doc("Creates new document with deep copied data.")
                    .example_cpp("const JsonDocument doc( JsonArray() );\nconst auto c = doc.deepClone();")
                    .example_js("zelk.JsonDocument.deepClone({})")
                    .example_py("zelk.JsonDocument({}).deepClone()"))
            .properties(property($$array)
                            .reads($_array)
                            .doc("Array contained in the document.")
                            .example_cpp("const JsonDocument doc( JsonArray() );\ndoc.array();")
                            .example_py("zelk.JsonDocument([]).array"),
                        property($$object)
                            .reads($_object)
                            .doc("Object contained in the document.")
                            .example_cpp("const JsonDocument doc( JsonObject() );\ndoc.object();")
                            .example_py("zelk.JsonDocument({}).object"))
            .fields_persistent($_array, $_object);
    });
}

JsonDocument::JsonDocument(JsonArray const& array) : Any(make_document($_array.index, array)) {}

JsonDocument::JsonDocument(JsonObject const& object) : Any(make_document($_object.index, object)) {}

Option<JsonArray> JsonDocument::array() const
{
    // The cast turns an unset slot into None, so callers test the option before they unwrap it.
    return JsonArray::cast(slot_value(*this, $_array.index));
}

Option<JsonObject> JsonDocument::object() const
{
    return JsonObject::cast(slot_value(*this, $_object.index));
}

JsonDocument JsonDocument::clone() const
{
    // Starts from a bare instance and not from a constructor, so a document without a root can be
    // cloned too: both tests below fail and the copy has no root either.
    Any copy = unsafe_create_instance(descriptor);
    if (auto const root = array())
        set_slot_value(copy, $_array.index, root.unwrap().clone());
    if (auto const members = object())
        set_slot_value(copy, $_object.index, members.unwrap().clone());
    return unchecked_cast<JsonDocument>(copy);
}

String JsonDocument::toString(unsigned int options) const
{
    // Keeps a document without a root from reaching the writer.
    if (!array() && !object())
        return String();
    return write_json_text(*this, options);
}

Result<JsonDocument> JsonDocument::fromString(String const& text)
{
    // Whatever is thrown while parsing or building the document comes back as an Error. The
    // reader's own Error is returned, not thrown, and leaves through ZELK_TRY.
    try {
        JsonValue const root = ZELK_TRY(parse_json_string(text));
        // The text [] ends in this branch and {} in the next. A root of another kind passes both
        // and gives the internal Error.
        if (auto const array = JsonArray::cast(root))
            return JsonDocument(array.unwrap());
        if (auto const object = JsonObject::cast(root))
            return JsonDocument(object.unwrap());
        return Error::internal();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

Result<Option<JsonDocument>> JsonDocument::tryFrom(Any const& value)
{
    // Serves initialize and try_from alike, so construction and explicit conversion accept the
    // same sources.
    return json_document_from(value);
}

} // namespace zelk
