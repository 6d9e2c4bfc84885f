// Type texts, read as the types of members and parameters are. The printed form is read back too, though the two
// languages differ: a type variable prints without its "@", for one.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/modules/display.h"
#include "zelk/types/Type.h"

using namespace zelk;

void fuzz::run(std::string_view input)
{
    auto const type = Type::parse(text_of(input));
    if (!type.has_value())
        return;
    Type const parsed = type.unwrap();
    display(parsed);
    Type::parse(parsed.name());
}
