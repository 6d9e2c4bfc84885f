/*
 * Checks decimals that come from text, whose digits are kept exactly, along with those made from
 * native numbers. The two kinds may print differently, such as "0.5" and ".5", yet must agree in
 * order, identity and hash. Python supplies canonical texts and a sorted order for long values.
 * The last cases go through the class and the conversion method by name, where failures come back
 * as error values.
 */
#include "zelk/values/Decimal.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/method_access.h"
#include "zelk/values/scalar_hash.h"

#include <cmath>
#include <sstream>

using namespace zelk;
using namespace zelk::test;

namespace {

Decimal parsed(String const& text)
{
    return Decimal::fromString(text).unwrap();
}

TEST(Decimal, ParsesToTheCanonicalTextOrNamesTheBadPart)
{
    struct Case {
        char const *text, *expected;
    };
    // Blanks are dropped anywhere, a comma can serve as the decimal separator, and a text with no
    // digits at all is zero.
    for (auto [text, expected] : {Case{"007.500", "7.5"},
                                  {" 12 , 50 ", "12.5"},
                                  {".", "0"},
                                  {".5", "0.5"},
                                  {"5.", "5"},
                                  {"0.000", "0"},
                                  {" ", "0"}})
        EXPECT_EQ(parsed(text).toString(), expected) << text;
    // The message shows the part that failed, after its outer zeros are stripped: "01e5" is
    // reported as "1e5", and "1.2.30" splits at the first point, leaving "2.30", shown as "2.3". A
    // point takes precedence over a comma, so "1,000.5" fails on "1,000".
    for (auto [text, part] : {Case{"-5", "-5"}, {"01e5", "1e5"}, {"1.2.30", "2.3"}, {"1,000.5", "1,000"}})
        EXPECT_EQ(error_message(Decimal::fromString(text)), String("Not a number: {}.").arg(part).toStdString());
    EXPECT_TRUE(Decimal::fromString("1\xff").is_error());
    EXPECT_TRUE(same_object(parsed(""), Decimal()));
}

// A precision of 200 exceeds the 80 digits a case can have, so Python does not round. The doubled
// zero in the choices makes runs of zeros likely at both ends, which the canonical text must
// remove.
TEST(Decimal, LongValuesAgreeWithPythonInTextAndOrder)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
import decimal, random
decimal.getcontext().prec = 200
random.seed(1)
digits = lambda: ''.join(random.choices('0019', k=random.choice([1, 3, 40])))
for text in sorted((digits() + '.' + digits() for _ in range(300)), key=decimal.Decimal):
    print(text, format(decimal.Decimal(text).normalize(), 'f'))
)"});
    std::istringstream lines(oracle.finish());
    Decimal previous;
    int count = 0;
    for (std::string text, canonical; lines >> text >> canonical; ++count) {
        Decimal const value = parsed(text);
        EXPECT_EQ(value.toString(), canonical);
        // The cases arrive sorted by value, so each is either equal to the one before, when the
        // canonical texts match, or greater. The starting zero fits, as no case is negative.
        EXPECT_TRUE(previous.toString() == canonical ? previous == value : previous < value)
            << previous << " " << value;
        previous = value;
    }
    EXPECT_EQ(count, 300);
}

TEST(Decimal, OrdersByValueAmongNumbersAndByTextAgainstStrings)
{
    // The values must rise strictly, since the loops expect two of them to compare as their
    // positions do. Infinities, native numbers and parsed text are mixed to cross the kinds.
    Decimal const ascending[] = {Decimal(-INFINITY), Decimal(-10),        Decimal(-5.25),   Decimal(-5),
                                 Decimal(-0.5),      Decimal(),           Decimal(0.45),    parsed("0.5"),
                                 Decimal(3),         Decimal(UINT64_MAX), Decimal(INFINITY)};
    for (size_t i = 0; i < std::size(ascending); ++i) {
        for (size_t j = 0; j < std::size(ascending); ++j)
            EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j)
                << ascending[i].toString() << " " << ascending[j].toString();
    }
    EXPECT_EQ(parsed("0.5"), 0.5);
    EXPECT_LT(Decimal(-5), -3);
    // Against a string the texts are compared, so 10 comes before "9" because '1' sorts before
    // '9'.
    EXPECT_LT(Decimal(10), "9");

    // Values that count as the same must hash alike, or a table would miss them. This covers equal
    // values with different texts, and -1e-7, which counts as zero.
    for (auto const& [a, b] : {std::pair{parsed("0.50"), Decimal(0.5)}, {Decimal(-1e-7), Decimal()}}) {
        EXPECT_TRUE(is_same(a, b));
        EXPECT_EQ(internal::scalar_table_hash(a), internal::scalar_table_hash(b));
    }
    // Identity keeps a decimal and an integer apart even where their values agree.
    EXPECT_FALSE(is_same(Decimal(2), 2));
}

TEST(Decimal, IsConstructedAndConvertedByName)
{
    auto const construct = [](auto... source) {
        return Decimal::cast(Decimal::getClass()(source...)).unwrap().toString();
    };
    EXPECT_EQ(construct(), "0");
    EXPECT_EQ(construct(-5), "-5");
    EXPECT_EQ(construct(0.5), ".5");
    // A native float keeps the sign of its text, also for a negative zero.
    EXPECT_EQ(Decimal(-0.0).toString(), "-0");
    EXPECT_EQ(construct("1,50"), "1.5");
    EXPECT_EQ(error_message(Decimal::getClass()("x")), "Not a number: x.");

    auto const convert = [](Decimal const& value, Class_Generic const& type) {
        return call_method(value, "__tryConvertTo__", type);
    };
    // The tiny value converts to false, in line with its being the same as zero above.
    EXPECT_EQ(convert(Decimal(-1e-7), Boolean::getClass()), false);
    EXPECT_EQ(convert(Decimal(0.5), Boolean::getClass()), true);
    EXPECT_EQ(convert(Decimal(0.5), Float::getClass()), 0.5);
    EXPECT_EQ(convert(Decimal(12), Integer::getClass()), 12);
    EXPECT_EQ(error_message(convert(Decimal(12.5), Integer::getClass())), "The decimal has fractional part.");
    // 10^20 is beyond the range of 64-bit integers, so the conversion gives an error and does not
    // wrap.
    EXPECT_TRUE(parsed("100000000000000000000").toInteger().is_error());
}

} // namespace
