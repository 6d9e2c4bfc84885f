// Every kind of value from text. The first two bytes select the value.

#include "tests/fuzz/XEB/support/Input.h"
#include "tests/fuzz/XEB/support/Values.h"

#include <string>

void fuzz::run(std::string_view input)
{
    Value const value = take_value(input);
    if (!value)
        return;

    accepts([&] { value->put_String(xeb::String(as_units(input))); });
    accepts([&] { value->put_String(xeb::String(widened(input))); });
    // A number reads its text up to the terminator, which the input does not have.
    std::string const text(input);
    accepts([&] { value->put_String(text.data(), text.data() + text.size()); });
    exercise(*value);
}
