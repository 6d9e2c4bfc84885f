/*
 * Drives coerce() with values and target types and reads the Result it returns, either the
 * unwrapped value or the message of its error. The first test uses plain and union targets; the
 * second subtracts a type from the target, so a conversion has to succeed and its outcome must
 * still be admitted. Error messages are matched by prefix only.
 */
#include "zelk/modules/coerce.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/modules/lookup.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/values/Integer.h"

using namespace zelk;

TEST(Coerce, AnswersOnlyWhatTheWholeTypeAdmits)
{
    Type const optionalInteger = Type::unionOf({Integer::getType(), None::getType()});
    // The empty text makes no integer, but the union also admits None, so the answer is none; with
    // Integer alone the same text is refused.
    EXPECT_TRUE(is_none(coerce("", optionalInteger).unwrap()));
    EXPECT_THAT(test::error_message(coerce("", Integer::getType())),
                testing::StartsWith("Unable to coerce value '' to type '"));
    EXPECT_EQ(String::cast(coerce(123, String::getType()).unwrap()).unwrap(), "123");

    // A callable's class makes something of it, but that is no immutable value.
    Any const callable = find_function("zelk.display");
    ASSERT_TRUE(is_kind(callable, internal::ObjectType::CALLABLE));
    EXPECT_THAT(test::error_message(coerce(callable, I_Immutable::getType())),
                testing::StartsWith("Unable to coerce value '<function display"));
}

TEST(Coerce, CoercesToADifferenceThroughItsBaseAndKeepsOnlyWhatTheDifferenceAdmits)
{
    Type const text = String::getType();
    Type const number = Integer::getType();
    Type const textOrNone = Type::unionOf({text, None::getType()});
    struct Case {
        Type type;
        char const* made; // empty where nothing is admitted
    };
    // Coercing 123 by way of String makes the text "123". Taking Integer away still admits that
    // text, while taking away the literal "123" excludes exactly what was made, so the last row
    // must fail.
    for (auto const& [type, made] : {Case{text.difference(number), "123"},
                                     {textOrNone.difference(number), "123"},
                                     {text.difference(Type(TypeValue(String("123")))), ""}}) {
        Result<Any> const coerced = coerce(Integer(123), type);
        if (*made)
            EXPECT_EQ(String::cast(coerced.unwrap()).unwrap(), made) << type;
        else
            EXPECT_THAT(test::error_message(coerced), testing::StartsWith("Unable to coerce value '123' to type '"))
                << type;
    }
}
