// Calls into the object system, and callables over C callbacks.

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/closure.h"
#include "zelk/capi/capi_support.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <cstdarg>

using namespace zelk;
using namespace zelk::internal;

namespace {

/// The callable of a handle. An Error, or the Error "Not a 'I_Callable': {}.", goes into the slot and is answered in
/// its place.
Option<I_Callable_Generic> callable_of(Any const& value, Any& refusal)
{
    if (auto error = Error::cast(value)) {
        refusal = error.unwrap();
    } else if (auto callable = I_Callable_Generic::cast(value); callable) {
        return callable;
    } else {
        capi_set_error(refusal, String("Not a 'I_Callable': {}.").arg(value));
    }
    capi_store_error(refusal);
    return {};
}

/// Calls and leaves the Error of the outcome in the slot: none after a successful call.
_zelk_object* call(I_Callable_Generic const& callable, I_Sequence<Any> const& arguments)
{
    Any result = callable.callWith(arguments);
    auto error = Error::cast(result);
    capi_store_error(error ? Any(error.unwrap()) : Any());
    return capi_give(std::move(result));
}

/// The arguments of a letter list, read to its end before anything is called.
any_vector read_letters(int letter, va_list& values)
{
    any_vector arguments;
    for (; letter != 0; letter = va_arg(values, int)) {
        switch (letter) {
        case 'b': arguments.push_back(Integer(va_arg(values, int))); break;
        case 'f': arguments.push_back(Float(va_arg(values, double))); break;
        case 'i': arguments.push_back(Integer(va_arg(values, int64_t))); break;
        case 'o': arguments.push_back(*capi_value(va_arg(values, _zelk_object*))); break;
        case 's': arguments.push_back(String(va_arg(values, char const*))); break;
        case 'u': arguments.push_back(String(va_arg(values, char16_t const*))); break;
        case 'w': arguments.push_back(String(va_arg(values, wchar_t const*))); break;
        default: break;
        }
    }
    return arguments;
}

/// The method invoker's body: the object's method of that name, called with the rest.
Any invoke_method(Any const& self, String const& name, Ellipsis<Any> const& rest)
{
    return call_method_with_pack(self, meta_method_untyped(name), rest);
}

} // namespace

_zelk_object* Zelk_Invoke(_zelk_object* callable, int letter, ...) noexcept
{
    va_list values;
    va_start(values, letter);
    _zelk_object* const result = capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        Any const list = make_list_of(read_letters(letter, values));
        Any const target = *capi_value(callable);
        Any refusal;
        auto const function = callable_of(target, refusal);
        if (!function)
            return capi_give(std::move(refusal));
        return call(function.unwrap(), unchecked_cast<I_Sequence<Any>>(list));
    });
    va_end(values);
    return result;
}

_zelk_object* Zelk_InvokeWith(_zelk_object* callable, _zelk_object* arguments) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        Any const target = *capi_value(callable);
        Any refusal;
        auto const function = callable_of(target, refusal);
        if (!function)
            return capi_give(std::move(refusal));
        Any const given = *capi_value(arguments);
        auto const sequence = Error::cast(given) ? Option<I_Sequence_Generic>() : I_Sequence_Generic::cast(given);
        if (!sequence) {
            capi_set_error(refusal, String("Not a 'Sequence': {}.").arg(given));
            capi_store_error(refusal);
            return capi_give(std::move(refusal));
        }
        return call(function.unwrap(), unchecked_cast<I_Sequence<Any>>(sequence.unwrap()));
    });
}

_zelk_object* Zelk_Invoke_Method() noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [] {
        static Any const* const invoker = new Any(make_closure(invoke_method));
        return reinterpret_cast<_zelk_object*>(object_of(*invoker));
    });
}

_zelk_object* Zelk_BoundMethod(_zelk_object* object, char const* name) noexcept
{
    Any const error = capi_error_slot();
    _zelk_object* const bound = capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        auto method = capi_value(object)->boundMethod(meta_method_untyped(name ? name : ""));
        return method ? capi_give(method.unwrap()) : nullptr;
    });
    capi_store_error(error);
    return bound;
}

_zelk_object* Zelk_FindFunction(char const* name) noexcept
{
    Any const error = capi_error_slot();
    _zelk_object* const found = capi_guard<_zelk_object*>(nullptr, [&] {
        // The module or the class that holds what is found keeps it alive.
        return reinterpret_cast<_zelk_object*>(object_of(find_function(String(name))));
    });
    capi_store_error(error);
    return found;
}

_zelk_object* Zelk_Invokable_New(Zelk_Callback callback) noexcept
{
    try {
        return capi_give(make_closure([callback](Ellipsis<Any> const& arguments) -> Any {
            if (!callback)
                return {};
            return adopt(
                reinterpret_cast<object_value*>(callback(reinterpret_cast<_zelk_object*>(object_of(arguments)))));
        }));
    } catch (...) {
        return nullptr;
    }
}

bool Zelk_Invokable_Check(_zelk_object* h) noexcept
{
    Any const error = capi_error_slot();
    bool const callable = capi_holds<I_Callable_Generic>(h);
    capi_store_error(error);
    return callable;
}

int Zelk_Invokable_ParameterCount(_zelk_object* h) noexcept
{
    return capi_guard(0, [&] {
        auto const callable = capi_cast<I_Callable_Generic>(h, "Not an 'I_Callable': {}.");
        return callable ? static_cast<int>(callable.unwrap().parameterCount()) : 0;
    });
}
