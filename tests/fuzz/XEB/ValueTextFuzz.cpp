// Every kind of value from text. The first two bytes select the value.

#include "tests/fuzz/XEB/support/Input.h"
#include "tests/fuzz/XEB/support/Values.h"

void fuzz::run(std::string_view input)
{
    Value const value = take_value(input);
    if (!value)
        return;

    accepts([&] { value->put_String(xeb::String(as_units(input))); });
    accepts([&] { value->put_String(xeb::String(widened(input))); });
    accepts([&] { value->put_String(input.data(), input.data() + input.size()); });
    exercise(*value);
}
