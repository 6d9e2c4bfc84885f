#include "tests/zelk/support/testing.h"

#include "tests/zelk/capi/capi_testing.h"

#include "zelk/capi/zelk_c.h"
#include "zelk/core/Error.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace zelk {
namespace {

using test::adopted;
using test::error_message;
using test::handle_of;

/// Answers the sum of its integer arguments, or an Error for any other.
_zelk_object* sum(_zelk_object* arguments)
{
    int64_t total = 0;
    for (int index = 0; index < Zelk_Sequence_Length(arguments); ++index) {
        _zelk_object* const item = Zelk_Sequence_At(arguments, index);
        bool const isInteger = Zelk_Integer_Check(item);
        total += isInteger ? Zelk_Integer_Value(item) : 0;
        Zelk_DecRef(item);
        if (!isInteger)
            return Zelk_Error_New("not a number");
    }
    return Zelk_Integer_New(total);
}

/// Answers the list of its arguments.
_zelk_object* echo(_zelk_object* arguments)
{
    Zelk_IncRef(arguments);
    return arguments;
}

TEST(CInterfaceCalls, PassNumbersAtTheEdgesOfTheirLettersWholeAndTheSharedValuesAsThoseObjects)
{
    _zelk_object* const echoing = Zelk_Invokable_New(echo);
    Any const arguments = adopted(Zelk_Invoke(echoing, 'b', INT32_MIN, 'b', INT32_MAX, 'i', INT64_MIN, 'i', INT64_MAX,
                                              'b', -128, 'i', int64_t{255}, 'i', int64_t{256}, 'f', -0.0, 0));
    Zelk_DecRef(echoing);
    auto const items = internal::items_of(arguments);
    ASSERT_EQ(items.size(), 8u);
    for (auto [index, number] :
         {std::pair<size_t, int64_t>{0, INT32_MIN}, {1, INT32_MAX}, {2, INT64_MIN}, {3, INT64_MAX}})
        EXPECT_EQ(Zelk_Integer_Value(handle_of(items[index])), number) << index;
    EXPECT_TRUE(test::same_object(items[4], Any(-128)) && test::same_object(items[5], Any(255)));
    EXPECT_FALSE(test::same_object(items[6], Any(256)));
    EXPECT_TRUE(test::same_object(items[7], Any(0.0)));
    EXPECT_FALSE(std::signbit(Zelk_Float_Value(handle_of(items[7]))));
}

TEST(CInterfaceCalls, PassEveryLetterToACallback)
{
    _zelk_object* const adder = Zelk_Invokable_New(sum);
    EXPECT_EQ(Zelk_Invokable_ParameterCount(adder), 1);
    EXPECT_TRUE(Zelk_Invokable_Check(adder));

    Any const none = adopted(Zelk_Invoke(adder, 0));
    EXPECT_EQ(Zelk_Integer_Value(handle_of(none)), 0);
    _zelk_object* const seven = Zelk_Integer_New(7);
    Any const total = adopted(Zelk_Invoke(adder, 'x', 'b', 300, 'i', int64_t{1} << 40, 'o', seven, 'b', -1, 0));
    EXPECT_EQ(Zelk_Integer_Value(handle_of(total)), 306 + (int64_t{1} << 40));
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);

    Any const refused = adopted(Zelk_Invoke(adder, 's', "x", 'f', 1.5, 'u', u"y", 'w', L"z", 0));
    EXPECT_EQ(error_message(refused), "not a number");
    EXPECT_EQ(Zelk_Error_Occurred(), handle_of(refused));

    Any const twelve = adopted(Zelk_Invoke(adder, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b',
                                           1, 'b', 1, 'b', 1, 'b', 1, 0));
    EXPECT_EQ(Zelk_Integer_Value(handle_of(twelve)), 12);
    Any const thirteen = adopted(Zelk_Invoke(adder, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 'b',
                                             1, 'b', 1, 'b', 1, 'b', 1, 'b', 1, 0));
    EXPECT_THAT(error_message(thirteen), testing::EndsWith("Too many arguments."));
    EXPECT_EQ(Zelk_Error_Occurred(), handle_of(thirteen));

    _zelk_object* const list = Zelk_List_New();
    Zelk_List_Append(list, seven);
    Zelk_List_Append(list, seven);
    Any const fourteen = adopted(Zelk_InvokeWith(adder, list));
    EXPECT_EQ(Zelk_Integer_Value(handle_of(fourteen)), 14);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    Any const notSequence = adopted(Zelk_InvokeWith(adder, seven));
    EXPECT_EQ(error_message(notSequence), "Not a 'Sequence': 7.");
    Zelk_DecRef(list);
    Zelk_DecRef(seven);
    Zelk_DecRef(adder);
}

TEST(CInterfaceCalls, RefuseWhatCannotBeCalled)
{
    Any const nothing = adopted(Zelk_Invoke(nullptr, 0));
    EXPECT_THAT(error_message(nothing), testing::StartsWith("Not a 'I_Callable': "));
    _zelk_object* const error = Zelk_Error_New("given");
    Any const passed = adopted(Zelk_Invoke(error, 0));
    EXPECT_EQ(handle_of(passed), error);
    EXPECT_EQ(Zelk_Error_Occurred(), error);
    EXPECT_EQ(Zelk_Invokable_ParameterCount(error), 0);
    Zelk_DecRef(error);
    _zelk_object* const number = Zelk_Integer_New(3);
    EXPECT_FALSE(Zelk_Invokable_Check(number));
    EXPECT_EQ(Zelk_Invokable_ParameterCount(number), 0);
    Any const message = adopted(Zelk_Error_Message(Zelk_Error_Occurred()));
    EXPECT_EQ(std::string(Zelk_String_Value_Utf8(handle_of(message), nullptr)), "Not an 'I_Callable': 3.");
    Zelk_DecRef(number);
    Zelk_Error_Clear();

    _zelk_object* const silent = Zelk_Invokable_New(nullptr);
    EXPECT_EQ(Zelk_Invoke(silent, 'b', 1, 0), nullptr);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    Zelk_DecRef(silent);
}

TEST(CInterfaceCalls, FindFunctionsClassesAndMethodsByName)
{
    Zelk_Error_Clear();
    _zelk_object* const type = Zelk_FindFunction("Logger");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(Zelk_Class_Check(type));
    EXPECT_EQ(Zelk_FindFunction("zelk.Logger"), type);
    EXPECT_NE(Zelk_FindFunction("Logger.info"), nullptr);
    EXPECT_EQ(Zelk_FindFunction(nullptr), nullptr);
    EXPECT_EQ(Zelk_FindFunction("no.such.thing"), nullptr);

    Any const logger = adopted(Zelk_Invoke(type, 's', "from C", 0));
    ASSERT_TRUE(Logger::cast(logger)) << error_message(logger);
    EXPECT_EQ(Zelk_Invoke_Method(), Zelk_Invoke_Method());
    Any const logged = adopted(Zelk_Invoke(Zelk_Invoke_Method(), 'o', handle_of(logger), 's', "info", 's', "hello", 0));
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr) << error_message(logged);
    EXPECT_EQ(Logger::cast(logger).unwrap().records().length(), 1);
    Any const missing = adopted(Zelk_Invoke(Zelk_Invoke_Method(), 'o', handle_of(logger), 's', "shout", 0));
    EXPECT_EQ(error_message(missing), "Logger: Method not found: shout");
    // A member that the class leaves abstract answers as its abstract function does.
    Any const module = find_module("zelk").unwrap();
    Any const unbuilt =
        adopted(Zelk_Invoke(Zelk_Invoke_Method(), 'o', handle_of(module), 's', "__init__", 's', "x", 0));
    EXPECT_EQ(error_message(unbuilt), "[__init__] Unable to call an abstract function.");
    Any const alone = adopted(Zelk_Invoke(Zelk_Invoke_Method(), 'o', handle_of(logger), 0));
    EXPECT_TRUE(Zelk_Error_Check(handle_of(alone)));

    Zelk_Error_Clear();
    EXPECT_EQ(Zelk_BoundMethod(handle_of(logger), "shout"), nullptr);
    EXPECT_EQ(Zelk_BoundMethod(nullptr, "info"), nullptr);
    _zelk_object* const warning = Zelk_BoundMethod(handle_of(logger), "warning");
    ASSERT_NE(warning, nullptr);
    Zelk_DecRef(Zelk_Invoke(warning, 's', "careful", 0));
    EXPECT_EQ(Logger::cast(logger).unwrap().records().length(), 2);
    Zelk_DecRef(warning);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
}

/// Counts the records that reach it.
int heard = 0;
_zelk_object* hear(_zelk_object*)
{
    ++heard;
    return nullptr;
}

TEST(CInterfaceCalls, AnInvokableHandlesLogRecordsOnceBoundToTheResultNone)
{
    // A handler returns nothing, while an invokable may return anything: as it stands, it is no handler.
    Logger const logger(String("invokables"));
    Any const invokable = adopted(Zelk_Invokable_New(hear));
    EXPECT_THAT(error_message(call_method(logger, Logger::$addHandler, invokable)),
                testing::HasSubstr("CallableWith<None(LogRecord)>"));
    EXPECT_EQ(logger.handlers().length(), 0);

    Any const handler = I_Callable_Generic::cast(invokable).unwrap().bindResultType(None::getType());
    EXPECT_FALSE(internal::is_error_result(call_method(logger, Logger::$addHandler, handler)));
    heard = 0;
    logger.info("heard");
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace zelk
