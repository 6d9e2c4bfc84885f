#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Documents/JsonPath.h"
#include "XEB/publ/Values/I_Value.h"
#include "platform/Export.h"

namespace xeb {

/// Reads and changes the items inside a JSON value.
///
/// Each operation takes a path, or a key that stands for the path of that one element; an empty key addresses the whole
/// document. Where the path leads nowhere, a read gives its empty answer and a change has no effect. A change stores
/// the document in its compact form, and throws `xValueError` rather than leave no document at all.
class WSHARED_API I_ValueJson : public I_Unknown {
public:
    /// Whether the value keeps its document as text.
    virtual bool get_IsText() const = 0;

    /// The compact text of the item.
    virtual String get_JsonValue(JsonPath path) const = 0;
    virtual String get_JsonValue(String const& key) const = 0;

    /// Replaces the item; a member that its object lacks is added with `addMissing`.
    virtual void set_Value(JsonPath path, smart_ptr<I_Value const> value, bool addMissing) = 0;
    virtual void set_Value(String const& key, smart_ptr<I_Value const> value, bool addMissing) = 0;

    /// Inserts `value` into an array before the item, or adds it to an object that has no such member.
    virtual void insert_Value(JsonPath path, smart_ptr<I_Value const> value) = 0;
    virtual void insert_Value(String const& key, smart_ptr<I_Value const> value) = 0;

    /// The item as a value; an array becomes an array of variants.
    virtual smart_ptr<I_Value> get_Value(JsonPath path) const = 0;
    virtual smart_ptr<I_Value> get_Value(String const& key) const = 0;

    /// The type code for the item's kind: BOOLEAN (also for null), DOUBLE, STRING, ARRAY or JSON.
    virtual uint32_t get_Type(JsonPath path) const = 0;
    virtual uint32_t get_Type(String const& key) const = 0;

    virtual void remove_Value(JsonPath path) = 0;
    virtual void remove_Value(String const& key) = 0;

    /// The number of items or members of the item.
    virtual uint32_t get_ArraySize(JsonPath path) const = 0;
    virtual uint32_t get_ArraySize(String const& key) const = 0;

    /// The item's own item at `index`, counted from 0, as a value.
    virtual smart_ptr<I_Value> get_ValueFromArray(JsonPath path, int32_t index) const = 0;
    virtual smart_ptr<I_Value> get_ValueFromArray(String const& key, int32_t index) const = 0;

    /// Appends `value` to the item when that is an array.
    virtual void insert_ValueToArray(JsonPath path, smart_ptr<I_Value const> value) = 0;
    virtual void insert_ValueToArray(String const& key, smart_ptr<I_Value const> value) = 0;
};

} // namespace xeb
