/*
 * Wraps a cJSON tree in an owning handle that parses, prints, edits along paths and converts to
 * the foundation's values. Items that enter or leave a handle are deep copies, so two handles
 * never share nodes. Edits find the parent through `get_ObjectByPath_cJSON` and then treat the
 * last path element themselves, as its meaning depends on whether the parent is an array or an
 * object. Printing goes through `PrintWith`, which respells some numbers on a copy. A failed parse
 * leaves the root empty and records the unread text in a slot that all handles share.
 */
#include "XEB/publ/Documents/Json.h"

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Threads/StEngineLock.h"
#include "XEB/publ/Util_classes/StringConversion.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "XEB/publ/Values/Value_Array.h"
#include "XEB/publ/Values/Value_JSON_null.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <mutex>
#include <new>
#include <string>

namespace xeb {
namespace {

/// What was left of the text at the latest parse's failure. It is a copy, since the caller's text may be gone when
/// somebody asks.
class ParseFailure {
public:
    static ParseFailure& Latest()
    {
        // Never destroyed, so a parse or a query during the destruction of other static objects
        // still finds it.
        static auto* const latest = new ParseFailure;
        return *latest;
    }

    // `rest` must not be null. Each parse calls this, a successful one with "", which wipes the
    // previous failure.
    void put(char const* rest)
    {
        std::lock_guard const lock(m_mutex);
        m_rest = rest;
    }

    std::string get() const
    {
        std::lock_guard const lock(m_mutex);
        return m_rest;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_rest;
};

/// The tree library answers null when memory runs out.
template <class T>
T* Allocated(T* result)
{
    if (!result)
        throw std::bad_alloc();
    return result;
}

// Copies the item with all its children; the caller owns the result. A null item would surface as
// `std::bad_alloc`, so callers test for null first.
cJSON* Copy(cJSON const* item)
{
    return Allocated(cJSON_Duplicate(item, true));
}

cJSON* CopyOrEmptyString(cJSON const* item)
{
    return item ? Copy(item) : Allocated(cJSON_CreateString(""));
}

/// Frees `item` unless a tree has `taken` it.
void FreeUnless(bool taken, cJSON* item)
{
    if (!taken)
        cJSON_Delete(item);
}

// Takes ownership in every case: the array holds the item afterwards, or it has been freed.
void Append(cJSON* array, cJSON* item)
{
    FreeUnless(cJSON_AddItemToArray(array, item), item);
}

/// Puts `item` before `next`, or at the end for null. Some releases of the tree library refuse their own insertion
/// anywhere but at the ends, so the item is appended and those that belong after it are moved behind it.
void InsertBefore(cJSON* array, cJSON* next, cJSON* item)
{
    Append(array, item);
    // Inserting x before b in [a, b, c] runs through [a, b, c, x], [a, c, x, b] and [a, x, b, c],
    // and stops when `next` reaches x.
    while (next && next != item) {
        // The successor is read before the detachment, which clears the links of the moved item.
        cJSON* const moved = std::exchange(next, next->next);
        Append(array, cJSON_DetachItemViaPointer(array, moved));
    }
}

// Does not look for a member of the same name, and the tree library would keep both. `InsertValue`
// and `SetValue` look first.
void AddMember(cJSON* object, char const* name, cJSON* item)
{
    FreeUnless(cJSON_AddItemToObject(object, name, item), item);
}

uint32_t LengthOf(JsonPath const& path)
{
    return path ? path->get_Count() : 0;
}

// The path must have an element, as a count of 0 would wrap the index. The callers return early on
// an empty path.
String const& LastOf(JsonPath const& path)
{
    return (*path)[path->get_Count() - 1];
}

// Text that is negative or not a number selects the first item: "-3" and "abc" both give 0.
int IndexIn(String const& element)
{
    return std::max(element.parseInt(), 0);
}

char const* NameIn(String const& element)
{
    return element.getBufferA(nullptr);
}

/// The item that one element of a path selects in `parent`.
cJSON* ChildOf(cJSON const* parent, String const& element)
{
    if (cJSON_IsArray(parent))
        return cJSON_GetArrayItem(parent, IndexIn(element));
    // `cJSON_GetObjectItem` ignores the case of ASCII letters, so "Name" also finds "name". A null
    // or scalar parent passes both tests by and gives null, which lets callers hand in the result
    // of a failed walk.
    if (cJSON_IsObject(parent))
        return cJSON_GetObjectItem(parent, NameIn(element));
    return nullptr;
}

cJSON const* MemberOf(cJSON const* object, char const* name)
{
    return cJSON_IsObject(object) ? cJSON_GetObjectItem(object, name) : nullptr;
}

/// True for the whole numbers that fit 32 bits.
bool IsIntegral(cJSON const* number)
{
    // cJSON clamps `valueint` to the range of an int, so 3000000000 is compared with 2147483647
    // and fails; 2.5 is compared with 2 and fails as well.
    return number->valuedouble == static_cast<double>(number->valueint);
}

String TextOf(cJSON const* string)
{
    // Declared before `text`, the lock covers the conversion, the building of the result from the
    // view and the release of the converted buffer.
    StEngineLock const guard;
    StToUTF16 const text(string->valuestring, -1, GetConverter_UTF8());
    return String(text.view());
}

/// The tree library takes 15 digits whenever they come near the number, so that 0.30000000000000004 would print as 0.3
/// and the largest double as a number beyond it. A number that is not a 32-bit whole one is therefore spelled here,
/// with 15 digits when they read back as exactly that double and else with 17, which always do.
bool NeedsSpelling(cJSON const* item)
{
    // Infinities and NaN stay with the tree library, which prints them as null.
    return cJSON_IsNumber(item) && std::isfinite(item->valuedouble) && !IsIntegral(item);
}

bool HoldsNumberToSpell(cJSON const* item)
{
    if (NeedsSpelling(item))
        return true;
    // Visits children but not the siblings of `item` itself, which may be one entry of a larger
    // array.
    for (cJSON const* child = item->child; child; child = child->next) {
        if (HoldsNumberToSpell(child))
            return true;
    }
    return false;
}

std::string Spelled(double number)
{
    constexpr int kShortDigits = 15;
    constexpr int kExactDigits = 17;
    // Room enough for the longest result of 24 characters: a sign, 17 digits, a point and an
    // exponent such as e-308.
    char text[32];
    char* end = std::to_chars(text, std::end(text), number, std::chars_format::general, kShortDigits).ptr;
    // The start value matters: the largest double rounds up at 15 digits, `from_chars` finds that
    // out of range and leaves `read` alone, and the 0 then differs from `number` and brings on the
    // 17 digits.
    double read = 0;
    if (std::from_chars(text, end, read).ptr != end || read != number)
        end = std::to_chars(text, std::end(text), number, std::chars_format::general, kExactDigits).ptr;
    return {text, end};
}

/// Turns each number of a tree of our own that needs it into a raw item of its text, which the printers copy as it is.
void SpellNumbers(cJSON* item)
{
    for (cJSON* child = item->child; child; child = child->next)
        SpellNumbers(child);
    if (!NeedsSpelling(item))
        return;
    constexpr int kKindBits = 0xFF;
    // The text is made by the tree library itself, so that `cJSON_Delete` can free it together
    // with the tree.
    cJSON* const raw = Allocated(cJSON_CreateRaw(Spelled(item->valuedouble).c_str()));
    // Changes the kind in the low byte and keeps the flags above it, which tell the tree library
    // what it may free.
    item->type = (item->type & ~kKindBits) | cJSON_Raw;
    // Leaves null behind, so that deleting `raw` does not free the text that `item` now owns.
    item->valuestring = std::exchange(raw->valuestring, nullptr);
    cJSON_Delete(raw);
}

String PrintWith(char* (*printer)(cJSON const*), cJSON const* item, int32_t length)
{
    if (!item)
        return {};
    // Lives outside the branch because `item` may point into it until the printer has run.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> spelled(nullptr, cJSON_Delete);
    if (HoldsNumberToSpell(item)) {
        spelled.reset(Copy(item));
        SpellNumbers(spelled.get());
        item = spelled.get();
    }
    std::unique_ptr<char, decltype(&cJSON_free)> const printed(Allocated(printer(item)), cJSON_free);
    std::string_view const text = printed.get();
    // The limit counts bytes of the UTF-8 output, not UTF-16 units. 0 gives an empty text and a
    // negative limit the whole one.
    return String(length < 0 ? text : text.substr(0, static_cast<size_t>(length)));
}

/// The items of `array`, each turned into an entry of a new `List`.
template <class List, class MakeEntry>
smart_ptr<List> ListOf(cJSON const* array, MakeEntry makeEntry)
{
    auto list = make_smart<List>();
    for (cJSON const* item = array->child; item; item = item->next)
        list->AddItem(makeEntry(item));
    return list;
}

bool HasItems(cJSON const* item)
{
    return cJSON_IsArray(item) && item->child;
}

template <class Matrix, class MakeRow>
smart_ptr<Matrix> MatrixOf(cJSON const* array, MakeRow makeRow)
{
    if (!cJSON_IsArray(array))
        return nullptr;
    // The first item decides the shape: [[1],[2]] has two rows, while the flat [1,2] becomes a
    // single row. An empty array gives a matrix without rows. A later row that is empty or no
    // array becomes a null entry, as `makeRow` returns null for it.
    if (!array->child || cJSON_IsArray(array->child))
        return ListOf<Matrix>(array, makeRow);

    auto matrix = make_smart<Matrix>();
    matrix->AddItem(makeRow(array));
    return matrix;
}

} // namespace

void Json::TreeDeleter::operator()(cJSON* tree) const
{
    cJSON_Delete(tree);
}

Json::Json(char const* text)
{
    // Starts as null because the tree library does not set it for a null text.
    char const* stop = nullptr;
    // The last argument permits text after the first complete value, so "{} x" parses. As `stop`
    // is also set on success, the next line tests the root too.
    m_root.reset(cJSON_ParseWithOpts(text, &stop, false));
    ParseFailure::Latest().put(!m_root && stop ? stop : "");
}

String Json::get_ErrorStr()
{
    return String(std::string_view(ParseFailure::Latest().get()));
}

Json::Type Json::get_Type() const
{
    // An empty handle ends in the default case and reports the same type as a JSON false.
    switch (m_root ? m_root->type : cJSON_Invalid) {
    case cJSON_True: return Type::kTrue;
    case cJSON_NULL: return Type::kNull;
    case cJSON_Number: return Type::kNumber;
    case cJSON_String: return Type::kString;
    case cJSON_Array: return Type::kArray;
    case cJSON_Object: return Type::kObject;
    default: return Type::kFalse;
    }
}

void Json::CreateArray()
{
    // The new tree is allocated before the old one is dropped, so a failure keeps the old content.
    m_root.reset(Allocated(cJSON_CreateArray()));
}

void Json::CreateObject()
{
    m_root.reset(Allocated(cJSON_CreateObject()));
}

void Json::AddItemToArray(Json const* item)
{
    // A missing or empty `item` is added as an empty string. The copy is made before the array
    // changes, so a handle can be added to itself. On a handle without a root the copy is freed
    // and nothing is added.
    Append(m_root.get(), CopyOrEmptyString(item ? item->m_root.get() : nullptr));
}

void Json::AddItemToObject(char const* name, Json const* item)
{
    AddMember(m_root.get(), name, CopyOrEmptyString(item ? item->m_root.get() : nullptr));
}

void Json::AddNullItemToArray()
{
    Append(m_root.get(), Allocated(cJSON_CreateNull()));
}

void Json::AddNullToObject(char const* name)
{
    AddMember(m_root.get(), name, Allocated(cJSON_CreateNull()));
}

int32_t Json::get_ArraySize() const
{
    return cJSON_GetArraySize(m_root.get());
}

std::unique_ptr<Json> Json::Extract(cJSON const* item)
{
    if (!item)
        return nullptr;
    auto json = std::make_unique<Json>();
    json->m_root.reset(Copy(item));
    return json;
}

std::unique_ptr<Json> Json::get_ArrayItem(int32_t index) const
{
    return Extract(cJSON_GetArrayItem(m_root.get(), std::max(index, 0)));
}

std::unique_ptr<Json> Json::get_ObjectItem(String const& name) const
{
    return Extract(MemberOf(m_root.get(), NameIn(name)));
}

std::unique_ptr<Json> Json::get_Object(JsonPath path) const
{
    return Extract(get_ObjectByPath_cJSON(path, false));
}

cJSON* Json::get_ObjectByPath_cJSON(JsonPath const& path, bool parentOnly) const
{
    uint32_t const length = LengthOf(path);
    // For a path of two elements the full walk takes two steps and the walk to the parent one. An
    // empty path gives the root either way. The result still belongs to this tree.
    uint32_t const steps = parentOnly && length > 0 ? length - 1 : length;

    cJSON* item = m_root.get();
    for (uint32_t i = 0; item && i < steps; ++i)
        item = ChildOf(item, (*path)[i]);
    return item;
}

smart_ptr<I_Value> Json::get_Value(bool variantItems) const
{
    return m_root ? GetValueFrom(m_root.get(), variantItems, false) : nullptr;
}

smart_ptr<I_Value> Json::GetValueFrom(cJSON const* item, bool variantItems, bool insideArray)
{
    switch (item->type) {
    case cJSON_False: return toValue_bool(false);
    case cJSON_True: return toValue_bool(true);
    case cJSON_NULL: return CreateValueBoolean(true, nullptr, nullptr);
    case cJSON_Number: return IsIntegral(item) ? toValue_llong(item->valueint) : toValue_double(item->valuedouble);
    case cJSON_String: {
        String const text = TextOf(item);
        auto value = make_smart<Value_string>(text.length());
        value->put_String(text);
        return value;
    }
    case cJSON_Array: {
        // An array directly inside an array is not converted: [1,[2]] gives two entries, the
        // second of them null.
        if (insideArray)
            return nullptr;
        uint32_t const itemsType = variantItems ? TypeCode::kVariant : GetMostCommonValueTypeFrom(item);
        auto array = make_smart<Value_Array>(itemsType, static_cast<uint32_t>(cJSON_GetArraySize(item)));
        uint32_t position = 0;
        for (cJSON const* child = item->child; child; child = child->next)
            array->put_ValueAt(++position, GetValueFrom(child, variantItems, true));
        return array;
    }
    case cJSON_Object: {
        auto value = make_smart<Value_JSON_null>();
        // An object is not taken apart; its value carries the compact JSON text.
        value->put_String(PrintWith(cJSON_PrintUnformatted, item, -1));
        return value;
    }
    default: return nullptr;
    }
}

// Ranks types instead of counting them: one string makes the result a string type, otherwise one
// number makes it double. [true,1] gives double, while [] and [null] give boolean.
uint32_t Json::GetMostCommonValueTypeFrom(cJSON const* array)
{
    uint32_t type = TypeCode::kBoolean;
    for (cJSON const* item = array->child; item; item = item->next) {
        if (cJSON_IsString(item))
            return TypeCode::kString;
        if (cJSON_IsNumber(item))
            type = TypeCode::kDouble;
    }
    return type;
}

String Json::GetStringValueFrom(cJSON const* item)
{
    if (cJSON_IsString(item))
        return TextOf(item);
    if (cJSON_IsBool(item))
        return cJSON_IsTrue(item) ? "true" : "false";

    String text;
    if (cJSON_IsNumber(item) && IsIntegral(item))
        text.addLLong(item->valueint);
    else if (cJSON_IsNumber(item))
        text.addDouble(item->valuedouble);
    // Still empty here for null, arrays and objects.
    return text;
}

String Json::get_JsonValue(char const* key) const
{
    cJSON const* const member = MemberOf(m_root.get(), key);
    // A member that is missing or not a string gives an empty text, even if it is a number.
    return cJSON_IsString(member) ? GetStringValueFrom(member) : String();
}

smart_ptr<Json::Values> Json::get_Array(cJSON const* item)
{
    if (!HasItems(item))
        return nullptr;
    return ListOf<Values>(item, [](cJSON const* cell) { return GetValueFrom(cell, true, false); });
}

smart_ptr<Json::Strings> Json::get_Strings_Array(cJSON const* item)
{
    if (!HasItems(item))
        return nullptr;
    // With `insideArray` false, a cell that is itself an array still yields a value, which the
    // call on the result depends on.
    return ListOf<Strings>(item, [](cJSON const* cell) { return GetValueFrom(cell, true, false)->get_String(-1); });
}

smart_ptr<Json::ValueMatrix> Json::get_Matrix(char const* key) const
{
    return MatrixOf<ValueMatrix>(MemberOf(m_root.get(), key), get_Array);
}

smart_ptr<Json::StringMatrix> Json::get_Strings_Matrix(char const* key) const
{
    return MatrixOf<StringMatrix>(MemberOf(m_root.get(), key), get_Strings_Array);
}

void Json::InsertValue(Json const* value, JsonPath path)
{
    if (!value || !value->m_root)
        return;
    // An empty handle takes the value as its root whatever the path says; with a root in place, an
    // empty path changes nothing.
    if (!m_root) {
        m_root.reset(Copy(value->m_root.get()));
        return;
    }
    if (LengthOf(path) == 0)
        return;

    cJSON* const parent = get_ObjectByPath_cJSON(path, true);
    String const& last = LastOf(path);
    if (cJSON_IsArray(parent)) {
        // Inserting 9 into [1,2] at "0" gives [9,1,2]. At "5" there is no such item, so `next` is
        // null and the value goes to the end. In an object, an existing member is left untouched.
        cJSON* const next = ChildOf(parent, last);
        InsertBefore(parent, next, Copy(value->m_root.get()));
    } else if (cJSON_IsObject(parent) && !ChildOf(parent, last)) {
        AddMember(parent, NameIn(last), Copy(value->m_root.get()));
    }
}

void Json::SetValue(Json const* value, JsonPath path, bool addMissing)
{
    if (!value || !value->m_root)
        return;
    if (!m_root || LengthOf(path) == 0) {
        // The copy is complete before the old tree is freed, so `value` may be this very object.
        m_root.reset(Copy(value->m_root.get()));
        return;
    }

    cJSON* const parent = get_ObjectByPath_cJSON(path, true);
    String const& last = LastOf(path);
    cJSON* const replaced = ChildOf(parent, last);
    if (replaced && cJSON_IsArray(parent)) {
        cJSON_ReplaceItemViaPointer(parent, replaced, Copy(value->m_root.get()));
    } else if (replaced) {
        char const* const name = NameIn(last);
        cJSON* const copy = Copy(value->m_root.get());
        FreeUnless(cJSON_ReplaceItemInObject(parent, name, copy), copy);
    } else if (addMissing && cJSON_IsObject(parent)) {
        AddMember(parent, NameIn(last), Copy(value->m_root.get()));
    }
}

void Json::RemoveValue(JsonPath path)
{
    if (LengthOf(path) == 0) {
        m_root.reset();
        return;
    }
    cJSON* const parent = get_ObjectByPath_cJSON(path, true);
    if (cJSON* const removed = ChildOf(parent, LastOf(path)))
        cJSON_Delete(cJSON_DetachItemViaPointer(parent, removed));
}

String Json::Print(int32_t length) const
{
    return PrintWith(cJSON_Print, m_root.get(), length);
}

String Json::PrintUnformatted(int32_t length) const
{
    return PrintWith(cJSON_PrintUnformatted, m_root.get(), length);
}

} // namespace xeb
