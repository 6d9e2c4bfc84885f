/*
 * Keeps a JSON document as plain text and edits it by path. The text setters parse their input
 * before the base stores it. Readers parse the stored text, copy out the item at the path and drop
 * the tree; writers parse it, change the tree and print it back as the new text. The overloads
 * that take a key only build a path and call the path forms. Since no tree outlives a call,
 * several edits in a row cost a parse and a print each.
 */
#include "XEB/publ/Values/Value_JSON_null.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Documents/Json.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/ValueText.h"

namespace xeb {
namespace {

// Called ahead of the base setter, so that a refused text never reaches the buffer. The exception
// carries the text itself.
void RefuseUnlessValid(String const& text)
{
    if (!Value_JSON_null::CheckIsValid(text))
        throw xValueError(ErrorCode::kMalformedJson, text.c_str());
}

} // namespace

Value_JSON_null::Value_JSON_null(smart_ptr<I_Localizable> const& localizable) : RefCounted(localizable) {}

Value_JSON_null::Value_JSON_null(Value_JSON_null const& other) : RefCounted(other)
{
    // `other` is JSON already, so its text is taken by the base directly, without conversion or a
    // new check.
    if (!other.get_IsNull())
        Value_text_null::DoAssign(other);
}

smart_ptr<I_Value> Value_JSON_null::Clone(bool withValue) const
{
    smart_ptr<I_Value> clone = CompleteClone(new Value_JSON_null(*this), withValue);
    // The copy constructor fits the buffer to the text, so a clone without the value would lose
    // the room that this one has; it is asked for again here.
    if (!withValue)
        clone->put_Allocated(get_Allocated());
    return clone;
}

uint32_t Value_JSON_null::get_Type() const
{
    return TypeCode::kJSON;
}

// Builds a whole tree only to ask whether it is valid, so each checked setter pays for one parse.
bool Value_JSON_null::CheckIsValid(String const& text)
{
    return Json(text.getBufferA(nullptr)).isValid();
}

void Value_JSON_null::put_String(char16_t const* begin, char16_t const* end)
{
    // A null `begin` means no text at all and is left to the base. An empty text with a non-null
    // `begin` is checked, and refused, since it is no document.
    if (begin)
        RefuseUnlessValid(String(ViewOf(begin, end)));
    Value_text_null::put_String(begin, end);
}

void Value_JSON_null::put_String(char const* begin, char const* end, I_Converter* converter)
{
    // Uses the converter that the base gets below, so the characters checked are those that the
    // bytes stand for.
    if (begin)
        RefuseUnlessValid(String(begin, LengthOf(ViewOf(begin, end)), converter));
    Value_text_null::put_String(begin, end, converter);
}

// Another JSON value is taken as text without a parse. Every other kind that is not null, plain
// texts included, goes through the conversion.
void Value_JSON_null::DoAssign(I_Value const& source)
{
    if (source.get_IsNull() || source.get_Type() == TypeCode::kJSON)
        Value_text_null::DoAssign(source);
    else
        ConvertValue(&source, this);
}

// The key is not split: "a.b" names one element, not `b` inside `a`. An empty key gives a null
// path.
JsonPath Value_JSON_null::KeyToArray(String const& key)
{
    return key.isEmpty() ? nullptr : new ArrayOfClasses<String>{key};
}

String Value_JSON_null::Value2JsonString(I_Value const* value)
{
    // A missing value and a null one both become the JSON literal.
    if (!value || value->get_IsNull())
        return "null";
    // A JSON value goes in as the document it is, so {"a":1} becomes a nested object.
    if (value->get_Type() == TypeCode::kJSON)
        return value->get_String(-1);

    String text;
    Value2StringAlg(value->get_Type(), value, TextForm::kJSON, text);
    return text;
}

std::unique_ptr<Json> Value_JSON_null::ReadInternalBufferToJson() const
{
    return std::make_unique<Json>(get_String(-1).getBufferA(nullptr));
}

// Takes the tree over and leaves the caller's pointer null; the tree lives until `put_String`
// returns. The text is printed afresh, so the spacing of the former text is lost with any edit.
void Value_JSON_null::SetInternalBufferViaJson(std::unique_ptr<Json>&& json)
{
    put_String(std::exchange(json, nullptr)->PrintUnformatted());
}

// The parsed document is a temporary that dies on return, so the item has to own its data.
std::unique_ptr<Json> Value_JSON_null::ItemAt(JsonPath const& path) const
{
    return ReadInternalBufferToJson()->get_Object(path);
}

bool Value_JSON_null::get_IsText() const
{
    return true;
}

// A path that leads nowhere gives an empty text, which differs from every valid document.
String Value_JSON_null::get_JsonValue(JsonPath path) const
{
    auto const item = ItemAt(path);
    return item ? item->PrintUnformatted() : String();
}

smart_ptr<I_Value> Value_JSON_null::get_Value(JsonPath path) const
{
    auto const item = ItemAt(path);
    return item ? item->get_Value(true) : nullptr;
}

uint32_t Value_JSON_null::get_Type(JsonPath path) const
{
    auto const item = ItemAt(path);
    if (!item)
        return TypeCode::kEmpty;

    // Null reports BOOLEAN just as true and false do, so the type alone does not tell them apart.
    // Every number is a DOUBLE: for {"a":3} the type at "a" is DOUBLE, not an integer kind.
    switch (item->get_Type()) {
    case Json::Type::kFalse:
    case Json::Type::kTrue:
    case Json::Type::kNull: return TypeCode::kBoolean;
    case Json::Type::kNumber: return TypeCode::kDouble;
    case Json::Type::kString: return TypeCode::kString;
    case Json::Type::kArray: return TypeCode::kArray;
    case Json::Type::kObject: return TypeCode::kJSON;
    default: return TypeCode::kEmpty;
    }
}

// Gives 0 for a missing item as well as for an empty array.
uint32_t Value_JSON_null::get_ArraySize(JsonPath path) const
{
    auto const item = ItemAt(path);
    return item ? static_cast<uint32_t>(item->get_ArraySize()) : 0;
}

smart_ptr<I_Value> Value_JSON_null::get_ValueFromArray(JsonPath path, int32_t index) const
{
    auto const array = ItemAt(path);
    auto const item = array ? array->get_ArrayItem(index) : nullptr;
    return item ? item->get_Value(true) : nullptr;
}

// The edit is made on a separate tree and the text is replaced in the last step, so an exception
// before that leaves the value as it was.
void Value_JSON_null::set_Value(JsonPath path, smart_ptr<I_Value const> value, bool addMissing)
{
    auto document = ReadInternalBufferToJson();
    Json const item(Value2JsonString(value.get()).getBufferA(nullptr));
    document->SetValue(&item, path, addMissing);
    SetInternalBufferViaJson(std::move(document));
}

void Value_JSON_null::insert_Value(JsonPath path, smart_ptr<I_Value const> value)
{
    auto document = ReadInternalBufferToJson();
    Json const item(Value2JsonString(value.get()).getBufferA(nullptr));
    document->InsertValue(&item, path);
    SetInternalBufferViaJson(std::move(document));
}

void Value_JSON_null::insert_ValueToArray(JsonPath path, smart_ptr<I_Value const> value)
{
    auto document = ReadInternalBufferToJson();
    auto const array = document->get_Object(path);
    // Nothing is written back when the target is missing or is no array, so the text keeps even
    // its spacing.
    if (!array || array->get_Type() != Json::Type::kArray)
        return;

    Json const item(Value2JsonString(value.get()).getBufferA(nullptr));
    array->AddItemToArray(&item);
    // `array` is a copy, so adding to it does not change `document`. For [1,2] and a new 3 the
    // copy becomes [1,2,3] and then replaces the old array at the path.
    document->SetValue(array.get(), path, true);
    SetInternalBufferViaJson(std::move(document));
}

void Value_JSON_null::remove_Value(JsonPath path)
{
    auto document = ReadInternalBufferToJson();
    // A null value parses as invalid and returns here, so removing from it leaves it null.
    if (!document->isValid())
        return;
    document->RemoveValue(path);
    SetInternalBufferViaJson(std::move(document));
}

// `KeyToArray` returns a `JsonPath`, which selects the path overload; this and the methods below
// thus forward and do not call themselves.
String Value_JSON_null::get_JsonValue(String const& key) const
{
    return get_JsonValue(KeyToArray(key));
}

void Value_JSON_null::set_Value(String const& key, smart_ptr<I_Value const> value, bool addMissing)
{
    set_Value(KeyToArray(key), std::move(value), addMissing);
}

void Value_JSON_null::insert_Value(String const& key, smart_ptr<I_Value const> value)
{
    insert_Value(KeyToArray(key), std::move(value));
}

smart_ptr<I_Value> Value_JSON_null::get_Value(String const& key) const
{
    return get_Value(KeyToArray(key));
}

uint32_t Value_JSON_null::get_Type(String const& key) const
{
    return get_Type(KeyToArray(key));
}

void Value_JSON_null::remove_Value(String const& key)
{
    remove_Value(KeyToArray(key));
}

uint32_t Value_JSON_null::get_ArraySize(String const& key) const
{
    return get_ArraySize(KeyToArray(key));
}

smart_ptr<I_Value> Value_JSON_null::get_ValueFromArray(String const& key, int32_t index) const
{
    return get_ValueFromArray(KeyToArray(key), index);
}

void Value_JSON_null::insert_ValueToArray(String const& key, smart_ptr<I_Value const> value)
{
    insert_ValueToArray(KeyToArray(key), std::move(value));
}

} // namespace xeb
