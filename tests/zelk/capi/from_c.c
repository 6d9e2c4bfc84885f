/* A caller written in C: it compiles against the header alone and links against the library. */

#include "tests/zelk/capi/from_c.h"

#include "zelk/capi/zelk_c.h"

#include <string.h>

int read_from_c(void)
{
    _zelk_object* const number = Zelk_Integer_New(41);
    int64_t const value = Zelk_Integer_Value(number) + 1;
    Zelk_DecRef(number);

    _zelk_object* const text = Zelk_String_New_Utf8("from C");
    uint32_t length = 0;
    char const* const read = Zelk_String_Value_Utf8(text, &length);
    int const same = read && length == 6 && strcmp(read, "from C") == 0;
    Zelk_DecRef(text);

    return value == 42 && same && Zelk_Error_Occurred() == NULL ? 0 : 1;
}
