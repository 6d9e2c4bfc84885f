#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Documents/JsonPath.h"
#include "XEB/publ/Values/I_Value.h"
#include "platform/Export.h"

#include <memory>

struct cJSON;

namespace xeb {

/// One JSON document, or none, with the reading, editing and printing that the database values need.
///
/// Whatever goes in or comes out is a deep copy, so two documents never share an item. Member names are looked up
/// without regard to ASCII case and the first match wins; numbers are held as doubles. Nothing here throws for a text
/// that does not parse or a path that leads nowhere. A document is used by one thread at a time.
class WSHARED_API Json {
public:
    enum class Type { kFalse, kTrue, kNull, kNumber, kString, kArray, kObject, kReference, kConstantName };

    using Values = ArrayOfSmartPtrs<smart_ptr<I_Value>>;
    using Strings = ArrayOfClasses<String>;
    using ValueMatrix = ArrayOfSmartPtrs<smart_ptr<Values>>;
    using StringMatrix = ArrayOfSmartPtrs<smart_ptr<Strings>>;

    /// Holds no document.
    Json() = default;

    /// Parses the first JSON value of the UTF-8 `text` and ignores what follows it; holds no document on failure.
    explicit Json(char const* text);

    bool isValid() const { return m_root != nullptr; }

    /// The text of the latest parse in the process from where it failed; empty when it succeeded.
    static String get_ErrorStr();

    /// The kind of the top item; `kFalse` without a document.
    Type get_Type() const;

    /// Replace the document with an empty array or object.
    void CreateArray();
    void CreateObject();

    /// Append to the top item, if there is one. An `item` without a document stands for the empty string, and a member
    /// of the same name stays.
    void AddItemToArray(Json const* item);
    void AddItemToObject(char const* name, Json const* item);
    void AddNullItemToArray();
    void AddNullToObject(char const* name);

    /// The number of items or members of the top item.
    int32_t get_ArraySize() const;

    /// A copy of one item, or null when there is none. An index below 0 addresses the first item.
    std::unique_ptr<Json> get_ArrayItem(int32_t index) const;
    std::unique_ptr<Json> get_ObjectItem(String const& name) const;
    std::unique_ptr<Json> get_Object(JsonPath path) const;

    /// The top item as a BOOLEAN (null for JSON's null), LLONG, DOUBLE, STRING, JSON or ARRAY value; null without a
    /// document. An array's items are variants with `variantItems`, else of the one type that suits them all. An array
    /// inside an array becomes a null item.
    smart_ptr<I_Value> get_Value(bool variantItems) const;

    /// The text of the member `key`; empty unless it is a string.
    String get_JsonValue(char const* key) const;

    /// The array member `key` as rows: a flat array is one row, and in an array of arrays each item that is not an
    /// array with items gives a null row. Null when there is no such member.
    smart_ptr<ValueMatrix> get_Matrix(char const* key) const;
    smart_ptr<StringMatrix> get_Strings_Matrix(char const* key) const;

    /// Inserts `value` before the addressed item of an array (past the end: appends), or adds it as a member that the
    /// object does not have yet. Becomes the document when none is held.
    void InsertValue(Json const* value, JsonPath path);

    /// Replaces the addressed item; a missing member is added with `addMissing`. Becomes the document when the path is
    /// empty or none is held.
    void SetValue(Json const* value, JsonPath path, bool addMissing);

    /// Removes the addressed item; an empty path drops the document.
    void RemoveValue(JsonPath path);

    /// The first `length` bytes of the indented or the compact text; all of it when `length` is negative.
    String Print(int32_t length = -1) const;
    String PrintUnformatted(int32_t length = -1) const;

protected:
    static smart_ptr<I_Value> GetValueFrom(cJSON const* item, bool variantItems, bool insideArray);

    /// STRING when the array has a string, else DOUBLE when it has a number, else BOOLEAN.
    static uint32_t GetMostCommonValueTypeFrom(cJSON const* array);

    /// The text of a boolean, number or string; empty for any other item.
    static String GetStringValueFrom(cJSON const* item);

    /// The items of an array as values or as those values' texts; null unless `item` is an array with items.
    static smart_ptr<Values> get_Array(cJSON const* item);
    static smart_ptr<Strings> get_Strings_Array(cJSON const* item);

    /// The item that `path` addresses, or with `parentOnly` the one that its last element applies to; null for none.
    cJSON* get_ObjectByPath_cJSON(JsonPath const& path, bool parentOnly) const;

private:
    struct WSHARED_API TreeDeleter {
        void operator()(cJSON* tree) const;
    };
    using Tree = std::unique_ptr<cJSON, TreeDeleter>;

    /// A document of its own with a copy of `item`; null for no item.
    static std::unique_ptr<Json> Extract(cJSON const* item);

    Tree m_root;
};

} // namespace xeb
