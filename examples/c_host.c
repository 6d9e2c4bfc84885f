/* A host written in C: it starts the object system, finds a class by name, makes an instance, calls its methods by
 * name and reads its properties, and tells an Error from a value. */

#include "zelk/capi/zelk_c.h"
#include "zelk/modules/startup.h"

#include <stdio.h>

/* Prints a text handle, then releases it. */
static void print_text(char const* what, _zelk_object* text)
{
    printf("%s: %s\n", what, text ? Zelk_String_Value_Utf8(text, NULL) : "(none)");
    Zelk_DecRef(text);
}

int main(void)
{
    if (!zelk_init())
        return 1;

    _zelk_object* const logger_class = Zelk_FindFunction("zelk.Logger");
    _zelk_object* const logger = Zelk_Invoke(logger_class, 's', "c-host", 0);
    if (!logger)
        return 1;
    print_text("logger", Zelk_GetPropertyValue(logger, "name"));

    /* Each record that the logger keeps is an object of its own, read through its properties. */
    _zelk_object* const method = Zelk_Invoke_Method();
    Zelk_DecRef(Zelk_Invoke(method, 'o', logger, 's', "warning", 's', "written from C", 0));
    _zelk_object* const records = Zelk_GetPropertyValue(logger, "records");
    int32_t const count = Zelk_Sequence_Length(records);
    _zelk_object* const last = Zelk_Sequence_At(records, count - 1);
    print_text("last record", Zelk_GetPropertyValue(last, "message"));

    /* A call that fails answers its Error, which the thread's error slot holds too. */
    _zelk_object* const error = Zelk_Invoke(method, 'o', logger, 's', "no_such_method", 0);
    int const failed_as_expected = Zelk_Error_Check(error) && Zelk_Error_Occurred() != NULL;
    print_text("a missing method", Zelk_Error_Message(error));
    Zelk_Error_Clear();

    Zelk_DecRef(error);
    Zelk_DecRef(last);
    Zelk_DecRef(records);
    Zelk_DecRef(logger);
    zelk_fini();
    return count >= 1 && failed_as_expected ? 0 : 1;
}
