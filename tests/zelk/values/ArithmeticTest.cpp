/*
 * Calls number operators by their script names and compares each outcome as text. A row's operands
 * go through call_method, and described turns the result into its class and value, an error
 * message or "empty", so one string comparison covers success and failure alike. Further tests
 * check what text cannot show, namely that adding None returns the same object, and the limits of
 * conversion between Integer and Float.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/None.h"

#include <cmath>
#include <limits>

using namespace zelk;
using namespace zelk::test;

namespace {

/// A result as its class and its text: "Integer 5", "Float nan", "String '5abc'", "empty", or the message of an Error.
std::string described(Any const& value)
{
    // A result without an object has its own word, as 5 minus None shows, and is dealt with before
    // anything asks for its class.
    if (!internal::object_of(value))
        return "empty";
    // An Error is shown by its message alone, without a class name in front, so rows that expect a
    // failure hold just the message.
    if (Error::cast(value))
        return error_message(value);
    return class_of(value).name().toStdString() + " " + display(value).toStdString();
}

// Both operands are Any so that a single table can mix integers, floats, texts, lists and lazy
// values.
struct Case {
    Any self;
    char const* operation;
    Any other;
    char const* expected;
};

// With an Integer on the left, a whole result comes back as Integer, so 2 + 2.0 is Integer 4 and 5
// / infinity is Integer 0, while 7 / 2 is Float 3.5. A Float on the left stays Float, as 1.5 *
// false gives Float 0. Division by zero gives nan and not infinity, also for -0.0 and false.
TEST(Arithmetic, EachOperandKindGivesTheValueAndClassOfItsRow)
{
    // The limits show the wrapping: LARGEST * 2 is 2^64 - 2, which wraps to -2. SMALLEST / -1
    // would be 2^63, one more than LARGEST, and gives a Float instead of wrapping.
    constexpr int64_t LARGEST = std::numeric_limits<int64_t>::max();
    constexpr int64_t SMALLEST = std::numeric_limits<int64_t>::min();
    double const nan = std::nan("");
    double const infinity = std::numeric_limits<double>::infinity();
    // The first row names Case because the element type of the braced list is deduced from it; the
    // bare rows that follow are then converted to Case.
    for (auto const& [self, operation, other, expected] : {
             // none
             Case{5, "__add__", None(), "Integer 5"},
             {5, "__sub__", None(), "empty"},
             {5, "__mul__", Any(), "empty"},
             {5, "__div__", None(), "Float nan"},
             {1.5, "__add__", None(), "Float 1.5"},
             {1.5, "__mul__", None(), "empty"},
             {1.5, "__div__", None(), "Float nan"},
             // Integers, exact beyond 2^53, wrapping on overflow
             {0, "__add__", 9007199254740993, "Integer 9007199254740993"},
             {9007199254740993, "__sub__", 1, "Integer 9007199254740992"},
             {LARGEST, "__add__", 1, "Integer -9223372036854775808"},
             {LARGEST, "__mul__", 2, "Integer -2"},
             {SMALLEST, "__sub__", 1, "Integer 9223372036854775807"},
             {6, "__div__", 3, "Integer 2"},
             {7, "__div__", 2, "Float 3.5"},
             {9007199254740993, "__div__", 1, "Integer 9007199254740993"},
             {SMALLEST, "__div__", -1, "Float 9223372036854775808"},
             {1, "__div__", 0, "Float nan"},
             {0, "__div__", 0, "Float nan"},
             // Floats
             {2, "__add__", 2.0, "Integer 4"},
             {2, "__add__", 2.5, "Float 4.5"},
             {2, "__add__", nan, "Float nan"},
             {2, "__add__", infinity, "Float inf"},
             {5, "__div__", 2.0, "Float 2.5"},
             {5, "__div__", infinity, "Integer 0"},
             {1.5, "__div__", 0, "Float nan"},
             {1.5, "__div__", -0.0, "Float nan"},
             {1.5, "__sub__", 2, "Float -0.5"},
             // truth values
             {5, "__add__", true, "Integer 6"},
             {5, "__sub__", true, "Integer 4"},
             {5, "__mul__", false, "Integer 0"},
             {5, "__div__", false, "Float nan"},
             {5, "__div__", true, "Integer 5"},
             {1.5, "__div__", true, "Float 1.5"},
             {1.5, "__mul__", false, "Float 0"},
             // numeric and other text
             {5, "__add__", "2", "Integer 7"},
             {1.5, "__add__", "2", "Float 3.5"},
             {5, "__add__", "abc", "String '5abc'"},
             {3, "__mul__", "ab", "String 'ababab'"},
             {0, "__mul__", "ab", "String ''"},
             {1.5, "__add__", "abc", "String '1.5abc'"},
             {5, "__sub__", "abc", "Unsupported argument: abc."},
             {1.5, "__mul__", "abc", "Unsupported argument: abc."},
             // anything else
             {5, "__add__", List<Any>{1}, "Unsupported argument: <List<Any> [1]>."},
             {1.5, "__div__", List<Any>(), "Unsupported argument: <List<Any> []>."},
             // computed values are evaluated
             {5, "__add__", lazy(2), "Integer 7"},
             {5, "__mul__", lazy("ab"), "String 'ababababab'"},
         }) {
        // Names the row in a failure message, since all rows share the one expectation below.
        SCOPED_TRACE(display(self).toStdString() + " " + operation + " " + display(other).toStdString());
        EXPECT_EQ(described(call_method(self, operation, other)), expected);
    }
}

TEST(Arithmetic, AddingNoneGivesTheVerySameObject)
{
    Integer const large = 1'000'000;
    Float const real = 1.5;
    // Compares identity, as a new Integer with an equal value would satisfy a comparison by value
    // but not this one.
    EXPECT_TRUE(same_object(call_method(large, "__add__", None()), large));
    EXPECT_TRUE(same_object(call_method(real, "__add__", None()), real));
}

TEST(Arithmetic, ConversionByNameRefusesWhatDoesNotFit)
{
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. A value that no Integer
    // can hold, such as 1e300 or nan, gives an error instead of a clamped number.
    for (auto const& [source, expected] : std::initializer_list<std::pair<Any, char const*>>{
             {Any(), "Integer 0"},
             {2.9, "Integer 2"},
             {-2.9, "Integer -2"},
             {1e300, "Invalid argument: 10000000000000000525047602552044202487044685811081591549158541"},
             {std::nan(""), "Invalid argument: nan"},
             {"12", "Integer 12"},
             {true, "Integer 1"},
         }) {
        // The row with an empty Any stands for a call without arguments, which gives 0.
        Any const made = internal::object_of(source) ? Integer::getClass()(source) : Integer::getClass()();
        std::string const text = described(made);
        // Compares only as many characters as the row gives, because the message for 1e300 goes on
        // with the rest of its 301 digits.
        EXPECT_EQ(text.substr(0, std::string_view(expected).size()), expected) << text;
    }
    EXPECT_TRUE(same_object(Float::getClass()(), Float(0.0)));
    // Negative zero gives the same object as the default Float, so its sign is not kept.
    EXPECT_TRUE(same_object(Float::getClass()(-0.0), Float()));
    EXPECT_EQ(described(Float::getClass()(2)), "Float 2");
    // The accepted range is not symmetric: 2^53 is refused here, while -2^53 is accepted below.
    EXPECT_EQ(error_message(Float::tryFromInteger(9007199254740992)),
              "Integer value is out of range for Float conversion.");
    EXPECT_EQ(Float::tryFromInteger(-9007199254740992).unwrap().value(), -9007199254740992.0);
}

} // namespace
