// Numbers and dates from text.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/collections/Tuple.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

using namespace zelk;

void fuzz::run(std::string_view input)
{
    String const text = text_of(input);
    auto const integer = text.toInteger();
    auto const integerAndTail = text.toIntegerAndTail();
    require(integer.has_value() == integerAndTail.has_value());
    auto const number = text.toFloat();
    auto const numberAndTail = text.toFloatAndTail();
    require(number.has_value() == numberAndTail.has_value());

    auto const decimal = Decimal::fromString(text);
    if (decimal.has_value())
        decimal.unwrap().toString();

    auto const moment = DateTime::fromISOString(text);
    if (moment.has_value()) {
        String const written = moment.unwrap().toISOString();
        auto const reread = DateTime::fromISOString(written);
        require(reread.has_value() && reread.unwrap().toISOString() == written);
    }
}
