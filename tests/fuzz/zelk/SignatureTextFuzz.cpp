// Signature texts and the default values in them. The printed form is read back too, though a type in it may not
// parse again.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/callables/Signature.h"
#include "zelk/callables/signature_reader.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"

using namespace zelk;

void fuzz::run(std::string_view input)
{
    String const text = text_of(input);
    display(internal::parse_default_value(text));

    auto const signature = Signature::fromString(text);
    if (!signature.has_value())
        return;
    Signature const parsed = signature.unwrap();
    display(parsed.defaults());
    Signature::fromString(parsed.toString());
}
