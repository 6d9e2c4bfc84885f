// Fields and properties by name.

#include "zelk/capi/capi_support.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <algorithm>

using namespace zelk;
using namespace zelk::internal;

namespace {

char const* name_or_empty(char const* name) noexcept
{
    return name ? name : "";
}

Any read_field(_zelk_object* object, char const* name)
{
    return capi_value(object)->fieldValue(meta_field_untyped(name_or_empty(name)));
}

Any read_property(_zelk_object* object, char const* name)
{
    return capi_value(object)->propertyValue(meta_property_untyped(name_or_empty(name)));
}

/// Reads the member and converts it with a reader, which stores an Error read.
template <class R>
R read_as(Any (*read)(_zelk_object*, char const*), R (*convert)(_zelk_object*) noexcept, _zelk_object* object,
          char const* name) noexcept
{
    return capi_guard(R{}, [&] {
        Any const value = read(object, name);
        return convert(reinterpret_cast<_zelk_object*>(object_of(value)));
    });
}

/// Writes the member and leaves the Error of the outcome in the slot: none after a successful write.
template <class Make>
void write(bool field, _zelk_object* object, char const* name, Make const& make) noexcept
{
    capi_guard(0, [&] {
        Any const value = make();
        auto const targetView = capi_value(object);
        Any const& target = *targetView;
        Result<None> const outcome = field ? target.setFieldValue(meta_field_untyped(name_or_empty(name)), value)
                                           : target.setPropertyValue(meta_property_untyped(name_or_empty(name)), value);
        capi_store_error(outcome.is_error() ? Any(outcome.error()) : Any());
        return 0;
    });
}

String text_of(char const* text, int len)
{
    return text ? String(text, std::max(len, 0)) : String();
}

String text_of(char16_t const* text, int len)
{
    return text ? String(text, std::max(len, 0)) : String();
}

ByteArray bytes_of(uint8_t const* data, int len)
{
    return data ? ByteArray(data, std::max(len, 0)) : ByteArray();
}

} // namespace

_zelk_object* Zelk_GetFieldValue(_zelk_object* object, char const* name) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(read_field(object, name)); });
}

_zelk_object* Zelk_GetPropertyValue(_zelk_object* object, char const* name) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(read_property(object, name)); });
}

bool Zelk_GetFieldValue_Bool(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_field, Zelk_Boolean_Value, object, name);
}

bool Zelk_GetPropertyValue_Bool(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_property, Zelk_Boolean_Value, object, name);
}

int64_t Zelk_GetFieldValue_Int64(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_field, Zelk_Integer_Value, object, name);
}

int64_t Zelk_GetPropertyValue_Int64(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_property, Zelk_Integer_Value, object, name);
}

double Zelk_GetFieldValue_Double(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_field, Zelk_Float_Value, object, name);
}

double Zelk_GetPropertyValue_Double(_zelk_object* object, char const* name) noexcept
{
    return read_as(read_property, Zelk_Float_Value, object, name);
}

void Zelk_SetFieldValue(_zelk_object* object, char const* name, _zelk_object* value) noexcept
{
    write(true, object, name, [&] { return *capi_value(value); });
}

void Zelk_SetPropertyValue(_zelk_object* object, char const* name, _zelk_object* value) noexcept
{
    write(false, object, name, [&] { return *capi_value(value); });
}

void Zelk_SetFieldValue_Bool(_zelk_object* object, char const* name, bool value) noexcept
{
    write(true, object, name, [&] { return Boolean(value); });
}

void Zelk_SetPropertyValue_Bool(_zelk_object* object, char const* name, bool value) noexcept
{
    write(false, object, name, [&] { return Boolean(value); });
}

void Zelk_SetFieldValue_Int64(_zelk_object* object, char const* name, int64_t value) noexcept
{
    write(true, object, name, [&] { return Integer(value); });
}

void Zelk_SetPropertyValue_Int64(_zelk_object* object, char const* name, int64_t value) noexcept
{
    write(false, object, name, [&] { return Integer(value); });
}

void Zelk_SetFieldValue_Double(_zelk_object* object, char const* name, double value) noexcept
{
    write(true, object, name, [&] { return Float(value); });
}

void Zelk_SetPropertyValue_Double(_zelk_object* object, char const* name, double value) noexcept
{
    write(false, object, name, [&] { return Float(value); });
}

void Zelk_SetFieldValue_Utf8(_zelk_object* object, char const* name, char const* text) noexcept
{
    write(true, object, name, [&] { return String(text); });
}

void Zelk_SetPropertyValue_Utf8(_zelk_object* object, char const* name, char const* text) noexcept
{
    write(false, object, name, [&] { return String(text); });
}

void Zelk_SetFieldValue_Utf8_Len(_zelk_object* object, char const* name, char const* text, int len) noexcept
{
    write(true, object, name, [&] { return text_of(text, len); });
}

void Zelk_SetPropertyValue_Utf8_Len(_zelk_object* object, char const* name, char const* text, int len) noexcept
{
    write(false, object, name, [&] { return text_of(text, len); });
}

void Zelk_SetFieldValue_Utf16(_zelk_object* object, char const* name, char16_t const* text) noexcept
{
    write(true, object, name, [&] { return String(text); });
}

void Zelk_SetPropertyValue_Utf16(_zelk_object* object, char const* name, char16_t const* text) noexcept
{
    write(false, object, name, [&] { return String(text); });
}

void Zelk_SetFieldValue_Utf16_Len(_zelk_object* object, char const* name, char16_t const* text, int len) noexcept
{
    write(true, object, name, [&] { return text_of(text, len); });
}

void Zelk_SetPropertyValue_Utf16_Len(_zelk_object* object, char const* name, char16_t const* text, int len) noexcept
{
    write(false, object, name, [&] { return text_of(text, len); });
}

void Zelk_SetFieldValue_ByteArray(_zelk_object* object, char const* name, uint8_t const* data, int len) noexcept
{
    write(true, object, name, [&] { return bytes_of(data, len); });
}

void Zelk_SetPropertyValue_ByteArray(_zelk_object* object, char const* name, uint8_t const* data, int len) noexcept
{
    write(false, object, name, [&] { return bytes_of(data, len); });
}
