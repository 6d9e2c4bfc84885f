// References, the shared constants, Errors and the error slot.

#include "zelk/capi/capi_support.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/shared_objects.h"

using namespace zelk;
using namespace zelk::internal;

namespace {

_zelk_object* handle_of(object_value* object) noexcept
{
    return reinterpret_cast<_zelk_object*>(object);
}

/// A text of an Error, or "Not an 'Error': {}.".
_zelk_object* error_text(_zelk_object* h, String (Error::*text)() const)
{
    auto const valueView = capi_value(h);
    Any const& value = *valueView;
    auto const error = Error::cast(value);
    if (!error) {
        capi_store_message("Not an 'Error': {}.", value);
        return nullptr;
    }
    return capi_give((error.unwrap().*text)());
}

} // namespace

void Zelk_IncRef(_zelk_object* h) noexcept
{
    if (h)
        reinterpret_cast<object_value*>(h)->retain();
}

void Zelk_DecRef(_zelk_object* h) noexcept
{
    if (h)
        reinterpret_cast<object_value*>(h)->release();
}

_zelk_object* Zelk_NewRef(_zelk_object* h) noexcept
{
    Zelk_IncRef(h);
    return h;
}

_zelk_object* Zelk_TRUE() noexcept
{
    return handle_of(g_value_boolean_true);
}

_zelk_object* Zelk_FALSE() noexcept
{
    return handle_of(g_value_boolean_false);
}

_zelk_object* Zelk_UNDEFINED() noexcept
{
    return handle_of(g_value_undefined);
}

_zelk_object* Zelk_NONE() noexcept
{
    return nullptr;
}

_zelk_object* Zelk_Error_New(char const* message) noexcept
{
    try {
        return capi_give(Error(String(message)));
    } catch (...) {
        return capi_give(Error::fromCurrentException());
    }
}

bool Zelk_Error_Check(_zelk_object* h) noexcept
{
    return capi_holds<Error>(h);
}

_zelk_object* Zelk_Error_Message(_zelk_object* h) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return error_text(h, &Error::message); });
}

_zelk_object* Zelk_Error_Stack(_zelk_object* h) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return error_text(h, &Error::stack); });
}

_zelk_object* Zelk_Error_Occurred() noexcept
{
    return handle_of(object_of(capi_error_slot()));
}

_zelk_object* Zelk_Error_Occurred_Take() noexcept
{
    return capi_give(std::exchange(capi_error_slot(), Any()));
}

void Zelk_Error_Clear() noexcept
{
    capi_store_error(Any());
}
