// Booleans, numbers, texts and byte arrays: kind tests, constructors and readers.

#include "zelk/capi/capi_support.h"
#include "zelk/classes/Class.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/types/None.h"
#include "zelk/types/Undefined.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace zelk;
using namespace zelk::internal;

namespace {

int64_t count_of(int len) noexcept
{
    return std::max(len, 0);
}

/// A number of the class, also by its coercion; else `message` goes into the slot.
template <class Number>
auto number_value(_zelk_object* h, char const* message) -> decltype(Number().value())
{
    auto const valueView = capi_value(h);
    Any const& value = *valueView;
    if (capi_takes_error(value))
        return {};
    if (auto const number = Number::cast(value))
        return number.unwrap().value();
    Result<Any> const coerced = Class_Generic(Number::getClass()).coerce(value);
    if (!coerced.is_error())
        if (auto const number = Number::cast(coerced.unwrap()))
            return number.unwrap().value();
    capi_store_message(message, value);
    return {};
}

/// The text of a String, whose pointers stay valid while the thread keeps the String.
template <class Read>
auto text_value(_zelk_object* h, char const* message, uint32_t* len, Read const& read) -> decltype(read(String()).first)
{
    auto const text = capi_cast<String>(h, message);
    if (!text)
        return nullptr;
    String const& string = text.unwrap();
    if (object_of(string) != reinterpret_cast<object_value*>(h))
        capi_keep_for_thread(string);
    auto const [data, length] = read(string);
    if (len)
        *len = static_cast<uint32_t>(length);
    return data;
}

/// A new object of its own, not a shared one; NULL when there is no memory for it.
template <class Object, class Value>
_zelk_object* fresh(Value value) noexcept
{
    try {
        return reinterpret_cast<_zelk_object*>(new Object(value));
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

} // namespace

bool Zelk_Boolean_Check(_zelk_object* h) noexcept
{
    return capi_holds<Boolean>(h);
}

bool Zelk_Integer_Check(_zelk_object* h) noexcept
{
    return capi_holds<Integer>(h);
}

bool Zelk_Float_Check(_zelk_object* h) noexcept
{
    return capi_holds<Float>(h);
}

bool Zelk_String_Check(_zelk_object* h) noexcept
{
    return capi_holds<String>(h);
}

bool Zelk_ByteArray_Check(_zelk_object* h) noexcept
{
    return capi_holds<ByteArray>(h);
}

bool Zelk_Class_Check(_zelk_object* h) noexcept
{
    return capi_holds<Class_Generic>(h);
}

bool Zelk_None_Check(_zelk_object* h) noexcept
{
    // None's cast answers an empty option for none itself, so the test asks the value directly.
    return capi_guard(false, [&] { return is_none(*capi_value(h)); });
}

bool Zelk_Undefined_Check(_zelk_object* h) noexcept
{
    return capi_holds<Undefined>(h);
}

_zelk_object* Zelk_Integer_New(int64_t value) noexcept
{
    return fresh<object_value_integer>(value);
}

_zelk_object* Zelk_Float_New(double value) noexcept
{
    return fresh<object_value_float>(value);
}

_zelk_object* Zelk_String_New_Utf8(char const* text) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text)); });
}

_zelk_object* Zelk_String_New_Utf8_Len(char const* text, int len) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text, text ? count_of(len) : 0)); });
}

_zelk_object* Zelk_String_New_Utf16(char16_t const* text) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text)); });
}

_zelk_object* Zelk_String_New_Utf16_Len(char16_t const* text, int len) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text, text ? count_of(len) : 0)); });
}

_zelk_object* Zelk_String_New_WideString(wchar_t const* text) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text)); });
}

_zelk_object* Zelk_String_New_WideString_Len(wchar_t const* text, int len) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(String(text, text ? count_of(len) : 0)); });
}

_zelk_object* Zelk_ByteArray_New(uint8_t const* data, int len) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] {
        // Without data the bytes are zeros, never what the heap held before.
        if (!data)
            return capi_give(ByteArray(count_of(len), static_cast<unsigned char>(0)));
        return capi_give(ByteArray(data, count_of(len)));
    });
}

_zelk_object* Zelk_ByteArray_NewStatic(uint8_t const* data, int len) noexcept
{
    return capi_guard<_zelk_object*>(
        nullptr, [&] { return capi_give(ByteArray::fromRawDataUnsafe(data, data ? count_of(len) : 0)); });
}

bool Zelk_Boolean_Value(_zelk_object* h) noexcept
{
    return capi_guard(false, [&] {
        auto const valueView = capi_value(h);
        Any const& value = *valueView;
        return !capi_takes_error(value) && Boolean::from(value).value();
    });
}

int64_t Zelk_Integer_Value(_zelk_object* h) noexcept
{
    return capi_guard<int64_t>(0, [&] { return number_value<Integer>(h, "[Zelk_ToInt64] Not an integer: {}."); });
}

double Zelk_Float_Value(_zelk_object* h) noexcept
{
    return capi_guard(0.0, [&] { return number_value<Float>(h, "Not a 'Float': {}."); });
}

char const* Zelk_String_Value_Utf8(_zelk_object* h, uint32_t* len) noexcept
{
    return capi_guard<char const*>(nullptr, [&] {
        return text_value(h, "[Zelk_String_Value_Utf8] Not a string: {}.", len,
                          [](String const& text) { return std::pair(text.c_str(), text.lengthUtf8()); });
    });
}

char16_t const* Zelk_String_Value_Utf16(_zelk_object* h, uint32_t* len) noexcept
{
    return capi_guard<char16_t const*>(nullptr, [&] {
        return text_value(h, "[Zelk_String_Value_Utf16] Not a string: {}.", len,
                          [](String const& text) { return std::pair(text.data(), text.length()); });
    });
}

wchar_t* Zelk_String_ToWideString(_zelk_object* h, uint32_t* len) noexcept
{
    return capi_guard<wchar_t*>(nullptr, [&]() -> wchar_t* {
        auto const text = capi_cast<String>(h, "Not a string: {}.");
        if (!text)
            return nullptr;
        std::wstring const wide = text.unwrap().toStdWString();
        if (len)
            *len = static_cast<uint32_t>(wide.size());
        auto* copy = static_cast<wchar_t*>(std::malloc((wide.size() + 1) * sizeof(wchar_t)));
        if (copy)
            std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        return copy;
    });
}

void Zelk_FreeWideString(wchar_t* text) noexcept
{
    std::free(text);
}

uint8_t const* Zelk_ByteArray_Data(_zelk_object* h, uint32_t* len) noexcept
{
    return capi_guard<uint8_t const*>(nullptr, [&]() -> uint8_t const* {
        auto const bytes = capi_cast<ByteArray>(h, "Not a 'ByteArray': {}.");
        if (!bytes)
            return nullptr;
        if (object_of(bytes.unwrap()) != reinterpret_cast<object_value*>(h))
            capi_keep_for_thread(bytes.unwrap());
        if (len)
            *len = static_cast<uint32_t>(bytes.unwrap().length());
        return bytes.unwrap().data();
    });
}
