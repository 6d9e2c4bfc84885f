// Numbers and dates from text.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/collections/Tuple.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <cmath>

using namespace zelk;

namespace {

/// The tail form reads as much as the plain one and answers the rest of the text.
void read_numbers(String const& text)
{
    // Whatever is left over must be the end of the text as it was given, not a changed copy. The
    // same holds for the Float below.
    auto const integer = text.toIntegerAndTail();
    if (integer.has_value())
        fuzz::require(text.endsWith(integer.unwrap().at<1>()));
    // The answer is dropped: the call only has to come back without an exception.
    text.toInteger();

    auto const number = text.toFloat();
    auto const numberAndTail = text.toFloatAndTail();
    fuzz::require(number.has_value() == numberAndTail.has_value());
    if (number.has_value()) {
        double const value = number.unwrap().value();
        double const same = numberAndTail.unwrap().at<0>().value();
        // NaN is unequal to itself, so two NaN answers need a test of their own to count as the
        // same.
        fuzz::require(value == same || (std::isnan(value) && std::isnan(same)));
        fuzz::require(text.endsWith(numberAndTail.unwrap().at<1>()));
    }
}

} // namespace

void fuzz::run(std::string_view input)
{
    String const text = text_of(input);
    read_numbers(text);

    auto const decimal = Decimal::fromString(text);
    if (decimal.has_value())
        decimal.unwrap().toString();

    auto const moment = DateTime::fromISOString(text);
    if (moment.has_value()) {
        // The written form is the reference, not the input: it must be readable and write as
        // itself again.
        String const written = moment.unwrap().toISOString();
        auto const reread = DateTime::fromISOString(written);
        require(reread.has_value() && reread.unwrap().toISOString() == written);
    }
}
