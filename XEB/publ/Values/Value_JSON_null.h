#pragma once

#include "XEB/publ/Values/I_ValueJson.h"
#include "XEB/publ/Values/Value_text_null.h"

#include <memory>

namespace xeb {

class Json;

/// A JSON value: a TEXT whose text setters take only a JSON document. They throw `xValueError` for anything else and
/// leave the value as it was; images, keys and packets are taken unchecked. Values compare as texts.
///
/// No tree is kept between calls: every operation on a path parses the text.
class WSHARED_API Value_JSON_null : public RefCounted<Value_text_null, I_ValueJson> {
public:
    explicit Value_JSON_null(smart_ptr<I_Localizable> const& localizable = nullptr);

    /// The copy's buffer fits its text.
    Value_JSON_null(Value_JSON_null const& other);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    uint32_t get_Type() const override;

    using Value_text_null::put_String;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(char const* begin, char const* end, I_Converter* converter) override;

    bool get_IsText() const override;

    String get_JsonValue(JsonPath path) const override;
    void set_Value(JsonPath path, smart_ptr<I_Value const> value, bool addMissing) override;
    void insert_Value(JsonPath path, smart_ptr<I_Value const> value) override;
    smart_ptr<I_Value> get_Value(JsonPath path) const override;
    uint32_t get_Type(JsonPath path) const override;
    void remove_Value(JsonPath path) override;
    uint32_t get_ArraySize(JsonPath path) const override;
    smart_ptr<I_Value> get_ValueFromArray(JsonPath path, int32_t index) const override;
    void insert_ValueToArray(JsonPath path, smart_ptr<I_Value const> value) override;

    String get_JsonValue(String const& key) const override;
    void set_Value(String const& key, smart_ptr<I_Value const> value, bool addMissing) override;
    void insert_Value(String const& key, smart_ptr<I_Value const> value) override;
    smart_ptr<I_Value> get_Value(String const& key) const override;
    uint32_t get_Type(String const& key) const override;
    void remove_Value(String const& key) override;
    uint32_t get_ArraySize(String const& key) const override;
    smart_ptr<I_Value> get_ValueFromArray(String const& key, int32_t index) const override;
    void insert_ValueToArray(String const& key, smart_ptr<I_Value const> value) override;

    static bool CheckIsValid(String const& text);

protected:
    /// The path of the one element `key`; none for an empty key.
    static JsonPath KeyToArray(String const& key);

    /// The text that stands for `value` inside a document.
    static String Value2JsonString(I_Value const* value);

    /// The document; it is invalid when the value is null.
    std::unique_ptr<Json> ReadInternalBufferToJson() const;
    void SetInternalBufferViaJson(std::unique_ptr<Json>&& json);

    /// A source that does not convert leaves a null value null, as an empty text is no document.
    void DoAssign(I_Value const& source) override;
    using Value_text_null::DoAssign;

private:
    /// A copy of the item at `path`, or null.
    std::unique_ptr<Json> ItemAt(JsonPath const& path) const;
};

} // namespace xeb
