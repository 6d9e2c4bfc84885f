// Lists, tuples and the elements of any sequence.

#include "zelk/callables/closure.h"
#include "zelk/capi/capi_support.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <cstdarg>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::internal;

namespace {

/// The texts that binds handed out, which the thread keeps until its next bind: a copy is made of a text that has no
/// NUL of its own after it.
thread_local std::vector<Any> boundTexts;

/// An element read as a handle, or NULL with the slot filled. An Error passed as `seq` is given back too.
template <class Read>
_zelk_object* element(_zelk_object* seq, char const* message, Read const& read)
{
    auto const valueView = capi_value(seq);
    Any const& value = *valueView;
    if (capi_takes_error(value))
        return capi_give(value);
    auto const sequence = I_Sequence_Generic::cast(value);
    if (!sequence) {
        capi_store_message(message, value);
        return nullptr;
    }
    return capi_give(read(sequence.unwrap()));
}

/// Reads an element with `reader`, unless the slot holds an Error afterwards.
template <class R>
R element_as(_zelk_object* element, R (*reader)(_zelk_object*) noexcept)
{
    R const value = Zelk_Error_Occurred() ? R{} : reader(element);
    Zelk_DecRef(element);
    return value;
}

char const* bound_utf8(_zelk_object* element)
{
    return Zelk_String_Value_Utf8(element, nullptr);
}

char16_t const* bound_utf16(_zelk_object* element)
{
    auto const text = capi_cast<String>(element, "[Zelk_String_Value_Utf16] Not a string: {}.");
    if (!text)
        return nullptr;
    String string = text.unwrap();
    if (!string.isNullTerminated())
        string = result_text(string.toStdU16String());
    boundTexts.push_back(string);
    return string.data();
}

template <class T>
void store(va_list& arguments, T value)
{
    if (T* const target = va_arg(arguments, T*))
        *target = value;
}

/// Binds one element by its letter; false when the bind is to stop.
bool bind_one(int letter, _zelk_object* seq, int index, va_list& arguments)
{
    switch (letter) {
    case 'o': store(arguments, Zelk_Sequence_At(seq, index)); return true;
    case 's':
    case 'u': {
        _zelk_object* const item = Zelk_Sequence_At(seq, index);
        if (letter == 's')
            store(arguments, bound_utf8(item));
        else
            store(arguments, bound_utf16(item));
        Zelk_DecRef(item);
        return true;
    }
    default: break;
    }
    _zelk_object* const item = Zelk_Sequence_At(seq, index);
    bool const failed = Zelk_Error_Occurred();
    auto const integer = [&] { return failed ? 0 : Zelk_Integer_Value(item); };
    auto const number = [&] { return failed ? 0.0 : Zelk_Float_Value(item); };
    switch (letter) {
    case 'b': store<bool>(arguments, !failed && Zelk_Boolean_Value(item)); break;
    case 'c':
    case 'C': store(arguments, static_cast<int8_t>(integer())); break;
    case 't':
    case 'T': store(arguments, static_cast<int16_t>(integer())); break;
    case 'i':
    case 'I':
    case 'l':
    case 'L': store(arguments, static_cast<int32_t>(integer())); break;
    case 'h':
    case 'H': store(arguments, integer()); break;
    case 'f': store(arguments, static_cast<float>(number())); break;
    case 'd': store(arguments, number()); break;
    default: break;
    }
    Zelk_DecRef(item);
    return !Zelk_Error_Occurred();
}

bool is_bound_letter(int letter) noexcept
{
    return std::string_view("bcCtTiIlLhHfdosu").find(static_cast<char>(letter)) != std::string_view::npos;
}

} // namespace

_zelk_object* Zelk_List_New() noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [] { return capi_give(make_list_of({})); });
}

bool Zelk_List_Check(_zelk_object* h) noexcept
{
    return capi_holds<List_Generic>(h);
}

_zelk_object* Zelk_List_Append(_zelk_object* list, _zelk_object* item) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        auto const valueView = capi_value(list);
        Any const& value = *valueView;
        // The Error itself is answered, also when a lazy value or a weak reference led to it.
        if (capi_takes_error(value))
            return Zelk_NewRef(Zelk_Error_Occurred());
        auto const target = List_Generic::cast(value);
        if (!target) {
            capi_store_message("Not a 'List': {}.", value);
            return Zelk_NewRef(Zelk_Error_Occurred());
        }
        Result<None> const appended = target.unwrap().append(*capi_value(item));
        return appended.is_error() ? capi_give(appended.error()) : nullptr;
    });
}

bool Zelk_Tuple_Check(_zelk_object* h) noexcept
{
    return capi_holds<Tuple_Generic>(h);
}

_zelk_object* Zelk_Tuple_Factory() noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [] {
        static Any const* const factory = new Any(make_closure(&Tuple_Generic::make));
        return reinterpret_cast<_zelk_object*>(object_of(*factory));
    });
}

int32_t Zelk_Sequence_Length(_zelk_object* seq) noexcept
{
    return capi_guard<int32_t>(0, [&]() -> int32_t {
        auto const sequence = capi_cast<I_Sequence_Generic>(seq, "Not an 'I_Sequence': {}.");
        if (!sequence)
            return 0;
        // A length that fails is reported, not taken for 0.
        Result<Integer> const length = sequence.unwrap().length();
        if (length.is_error()) {
            capi_store_error(length.error());
            return 0;
        }
        return static_cast<int32_t>(length.unwrap().value());
    });
}

_zelk_object* Zelk_Sequence_At(_zelk_object* seq, int index) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] {
        return element(seq, "[Zelk_Sequence_At] Not a sequence: {}.",
                       [&](I_Sequence_Generic const& sequence) { return Any(sequence.at(index)); });
    });
}

_zelk_object* Zelk_Sequence_AtOr(_zelk_object* seq, int index, _zelk_object* fallback) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] {
        return element(seq, "[Zelk_Sequence_AtOr] Not a sequence: {}.",
                       [&](I_Sequence_Generic const& sequence) { return sequence.atOr(index, *capi_value(fallback)); });
    });
}

bool Zelk_Sequence_At_Bool(_zelk_object* seq, int index) noexcept
{
    return element_as(Zelk_Sequence_At(seq, index), Zelk_Boolean_Value);
}

int64_t Zelk_Sequence_At_Int64(_zelk_object* seq, int index) noexcept
{
    return element_as(Zelk_Sequence_At(seq, index), Zelk_Integer_Value);
}

double Zelk_Sequence_At_Double(_zelk_object* seq, int index) noexcept
{
    return element_as(Zelk_Sequence_At(seq, index), Zelk_Float_Value);
}

bool Zelk_Sequence_AtOr_Bool(_zelk_object* seq, int index, bool fallback) noexcept
{
    return element_as(Zelk_Sequence_AtOr(seq, index, fallback ? Zelk_TRUE() : Zelk_FALSE()), Zelk_Boolean_Value);
}

int64_t Zelk_Sequence_AtOr_Int64(_zelk_object* seq, int index, int64_t fallback) noexcept
{
    _zelk_object* const wrapped = Zelk_Integer_New(fallback);
    int64_t const value = element_as(Zelk_Sequence_AtOr(seq, index, wrapped), Zelk_Integer_Value);
    Zelk_DecRef(wrapped);
    return value;
}

double Zelk_Sequence_AtOr_Double(_zelk_object* seq, int index, double fallback) noexcept
{
    _zelk_object* const wrapped = Zelk_Float_New(fallback);
    double const value = element_as(Zelk_Sequence_AtOr(seq, index, wrapped), Zelk_Float_Value);
    Zelk_DecRef(wrapped);
    return value;
}

bool Zelk_Sequence_Bind_Variadic(_zelk_object* seq, ...) noexcept
{
    va_list arguments;
    va_start(arguments, seq);
    bool const bound = capi_guard(false, [&] {
        boundTexts.clear();
        int index = 0;
        for (int letter = va_arg(arguments, int); letter != 0; letter = va_arg(arguments, int)) {
            if (!is_bound_letter(letter))
                continue;
            if (!bind_one(letter, seq, index, arguments))
                return false;
            ++index;
        }
        int32_t const length = Zelk_Sequence_Length(seq);
        if (Zelk_Error_Occurred())
            return false;
        if (index == length)
            return true;
        capi_set_error(capi_error_slot(), String("Arguments count mismatch."));
        return false;
    });
    va_end(arguments);
    return bound;
}
