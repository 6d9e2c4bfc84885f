/*
 * Converts between values and C handles by reinterpreting one pointer, so a handle from handle_of
 * must not outlive its value or go to adopted.
 */
#include "tests/zelk/capi/capi_testing.h"

#include "tests/zelk/support/testing.h"

namespace zelk::test {

_zelk_object* handle_of(Any const& value)
{
    return reinterpret_cast<_zelk_object*>(internal::object_of(value));
}

Any adopted(_zelk_object* h)
{
    return internal::adopt(reinterpret_cast<internal::object_value*>(h));
}

std::string taken_error()
{
    _zelk_object* const error = Zelk_Error_Occurred_Take();
    return error ? error_message(adopted(error)) : "";
}

} // namespace zelk::test
