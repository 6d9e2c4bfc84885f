/*
 * Drives loggers and their records through the C++ methods and through calls by method object,
 * whose arguments are checked at run time. Most tests watch a logger from two sides: the messages
 * its handlers received and the records it kept. A record meets the filters first, and one that
 * they stop reaches neither side. A constructed logger belongs to its test, while those from
 * get_logger() are shared by the whole process, so the default one's records are counted against
 * an earlier length.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/Signature.h"
#include "zelk/callables/closure.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/logging/LogRecord.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/Integer.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

using test::error_message;

// `R` is named by the caller and `F` deduced, so a lambda that returns a plain bool or a Result
// can both serve as a callable answering Boolean.
template <class R, class F>
CallableWith<R(LogRecord)> callable(F function)
{
    return CallableWith<R(LogRecord)>(function);
}

/// A logger whose handler writes down the messages it receives.
struct Fixture {
    Logger logger{String("test")};
    std::vector<std::string> seen;

    Fixture()
    {
        // The handler holds `this`, so it writes into this very object: a Fixture must stay where
        // it was built for as long as its logger is used.
        logger.addHandler(callable<None>([this](LogRecord const& record) { seen.push_back(record.message()); }));
    }
};

TEST(Logger, KeepsWhatEveryFilterPassesAndHandsItOn)
{
    Fixture fixture;
    int secondCalls = 0;
    // Logged before any filter exists, so it passes; filters added later do not take it back out
    // of the records.
    fixture.logger.info("kept");
    fixture.logger.addFilter(callable<Boolean>([](LogRecord const& record) { return record.message() != "no"; }));
    fixture.logger.addFilter(callable<Boolean>([&](LogRecord const&) {
        ++secondCalls;
        return true;
    }));
    fixture.logger.warning("no");
    fixture.logger.error("yes");
    EXPECT_EQ(fixture.seen, (std::vector<std::string>{"kept", "yes"}));
    // Filters run in the order they were added and stop at the first refusal: "no" never reaches
    // the second one, which therefore counts only "yes".
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(fixture.logger.records().length(), 2);
}

TEST(Logger, DropsARecordForAnyAnswerButTrue)
{
    // A filter that fails counts as one that refuses: the Error neither lets the record through
    // nor escapes from info().
    for (Result<Boolean> const& answer : {Result<Boolean>(false), Result<Boolean>(Error("no"))}) {
        Fixture fixture;
        fixture.logger.addFilter(callable<Boolean>([answer](LogRecord const&) { return answer; }));
        ASSERT_EQ(fixture.logger.filters().length(), 1);
        fixture.logger.info("x");
        EXPECT_TRUE(fixture.seen.empty()) << error_message(answer);
        EXPECT_EQ(fixture.logger.records().length(), 0);
    }
}

TEST(Logger, AddsEachFilterOnceAndRemovesIt)
{
    Fixture fixture;
    CallableWith<Boolean(LogRecord)> const& errors = Logger::filterExceptErrors();
    // Every call answers the same object, which is what lets the second addFilter below recognise
    // a duplicate and lets removeFilter find it.
    EXPECT_TRUE(test::same_object(errors, Logger::filterExceptErrors()));
    fixture.logger.addFilter(errors);
    fixture.logger.addFilter(errors);
    EXPECT_EQ(fixture.logger.filters().length(), 1);
    for (auto const shortcut : {&Logger::debug, &Logger::info, &Logger::warning, &Logger::error, &Logger::critical})
        (fixture.logger.*shortcut)("m");
    // Five messages went out, one for each level, and the filter stopped two of them.
    EXPECT_EQ(fixture.seen.size(), 3u);
    EXPECT_TRUE(fixture.logger.removeFilter(errors));
    EXPECT_FALSE(fixture.logger.removeFilter(errors));

    auto const info = LogRecord::Level(LogRecord::Level::INFO_LEVEL);
    // Unlike filterExceptErrors(), each call here makes a new callable. Filters are matched by
    // identity, not by what they do, so two equal ones are both added, and a third, fresh one
    // finds nothing to remove.
    fixture.logger.addFilter(Logger::filterExceptLevel(info));
    fixture.logger.addFilter(Logger::filterExceptLevel(info));
    EXPECT_EQ(fixture.logger.filters().length(), 2);
    EXPECT_FALSE(fixture.logger.removeFilter(Logger::filterExceptLevel(info)));
    fixture.seen.clear();
    fixture.logger.warning("w");
    fixture.logger.info("i");
    // The errors filter is gone by now, so the two level filters alone decide: "w" is refused
    // although it is the more severe message.
    EXPECT_EQ(fixture.seen, std::vector<std::string>{"i"});
}

TEST(Logger, TakesOnlyFiltersAndHandlersOfTheirSignature)
{
    Fixture fixture;
    I_Callable<None> const twoRecords([](LogRecord const&, LogRecord const&) {});
    I_Callable<None> const ofInteger([](Integer const&) {});
    I_Callable<Boolean> const answersBoolean([](LogRecord const&) { return true; });
    // In turn: too many parameters, a parameter of another type, another result type, and two
    // values that are not callables at all.
    for (Any const& wrong : {Any(twoRecords), Any(ofInteger), Any(answersBoolean), Any(Integer(1)), Any(String("f"))}) {
        EXPECT_FALSE(CallableWith<None(LogRecord)>::cast(wrong));
        EXPECT_THAT(error_message(call_method(fixture.logger, Logger::$addHandler, wrong)),
                    testing::HasSubstr("CallableWith<None(LogRecord)>"));
    }
    EXPECT_THAT(error_message(call_method(fixture.logger, Logger::$addFilter, twoRecords)),
                testing::HasSubstr("CallableWith<Boolean(LogRecord)>"));
    // The one handler is the fixture's own: a rejected argument leaves both lists as they were.
    EXPECT_EQ(fixture.logger.handlers().length(), 1);
    EXPECT_EQ(fixture.logger.filters().length(), 0);

    int heard = 0;
    // Its static type names only the result; the cast below succeeds because the parameter is
    // checked against the callable's actual signature.
    I_Callable<None> const right([&heard](LogRecord const&) { ++heard; });
    ASSERT_TRUE(CallableWith<None(LogRecord)>::cast(right));
    EXPECT_FALSE(internal::is_error_result(call_method(fixture.logger, Logger::$addHandler, right)));
    // The callable refused above as a handler is accepted as a filter, since there a Boolean
    // answer is what is asked for.
    EXPECT_FALSE(internal::is_error_result(call_method(fixture.logger, Logger::$addFilter, answersBoolean)));
    fixture.logger.info("m");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(fixture.seen, std::vector<std::string>{"m"});
    EXPECT_EQ(CallableWith<None(LogRecord)>::getType().name(), "CallableWith<None(LogRecord)>");
}

TEST(Logger, CutsTheNewestRecordsPastItsCap)
{
    Logger const logger(String("capped"));
    for (int i = 0; i < 32'769; ++i)
        logger.debug("old");
    // One record past 32,768 is still held; the cut comes with the next one.
    EXPECT_EQ(logger.records().length(), 32'769);
    logger.debug("new");
    // Of 32,770 records logged, 8,192 are gone. The newest must survive the cut that it sets off,
    // which the next check confirms.
    EXPECT_EQ(logger.records().length(), 24'578);
    EXPECT_EQ(logger.records().at(-1).unwrap().message(), "new");
}

TEST(Logger, LetsAHandlerLogAndRemoveItself)
{
    Logger const logger(String("reentrant"));
    // The lambda must name the handler that it is itself stored in, so an unchecked placeholder
    // made from an empty Any stands there first. It must not be called before the assignment below
    // replaces it.
    auto handler =
        std::make_shared<CallableWith<None(LogRecord)>>(internal::unchecked_cast<CallableWith<None(LogRecord)>>(Any()));
    int calls = 0;
    *handler = callable<None>([&, logger](LogRecord const& record) {
        ++calls;
        if (record.message() == "first") {
            // Removal takes effect at once, even while this handler is running: "second" finds no
            // handler, so the count stays at 1. The message test also keeps a handler that was not
            // removed from logging without end.
            logger.removeHandler(*handler);
            logger.info("second");
        }
    });
    logger.addHandler(*handler);
    logger.info("first");
    EXPECT_EQ(calls, 1);
    // Both records are found on the outer logger although "second" was logged through the captured
    // copy: copies share one state.
    EXPECT_EQ(logger.records().length(), 2);
}

TEST(Logger, ASubclassThatRedefinesLogReceivesTheShortcuts)
{
    std::vector<std::string> heard;
    internal::class_builder type("HearingLogger");
    // The replacement only notes the message and never calls the inherited log, so whatever
    // reaches it is not kept as a record.
    type.extends<Logger>().override_methods<Logger>(method(
        Logger::$log, [&heard](Logger const&, LogRecord const& record) { heard.push_back(record.message()); },
        "self, record"));
    Any const instance = type.define().unwrap()(String("sub"));
    ASSERT_TRUE(Logger::cast(instance)) << error_message(instance);
    // Called through a Logger handle, the shortcut must still find the subclass's log.
    Logger::cast(instance).unwrap().warning("w");
    Logger::cast(instance).unwrap().critical("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"w", "c"}));
    EXPECT_EQ(Logger::cast(instance).unwrap().records().length(), 0);
}

TEST(Logger, KeepsOneLoggerForEachNameApartFromConstructedOnes)
{
    EXPECT_TRUE(test::same_object(get_logger(String("shared")), get_logger(String("shared"))));
    // Constructing a logger does not register it: the name is the same, but its records stay apart
    // from the shared one's.
    Logger const separate(String("shared"));
    separate.info("apart");
    EXPECT_EQ(get_logger(String("shared")).records().length(), 0);
    EXPECT_EQ(get_logger().handlers().length(), 1);
}

TEST(Logger, ScriptsReachTheMethodAndTheDefaultLoggerAlike)
{
    // Other tests in the same process may have logged to the default logger already, so only the
    // difference counts.
    int64_t const before = get_logger().records().length();
    testing::internal::CaptureStdout();
    I_Callable_Generic const info = Class_Generic(Logger::getClass()).definedMethod(Logger::$info).unwrap();
    // No logger is passed as self, so the method falls back to the default logger, whose handler
    // prints the message and a line break.
    Any const done = info(String("to the default"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the default\n");
    EXPECT_FALSE(internal::is_error_result(done)) << error_message(done);
    EXPECT_EQ(get_logger().records().length(), before + 1);

    Fixture fixture;
    // A plain text is accepted where a record is expected and becomes one of the info level.
    EXPECT_FALSE(call_method(fixture.logger, Logger::$log, String("text")).is_error());
    EXPECT_EQ(fixture.seen, std::vector<std::string>{"text"});
    EXPECT_EQ(fixture.logger.records().at(0).unwrap().level().value(), LogRecord::Level::INFO_LEVEL);
}

TEST(LogRecord, OrdersByLevelThenMessage)
{
    LogRecord const between(LogRecord::Level::fromValue(25), "x");
    EXPECT_EQ(between.level().value(), 25);
    // The messages run against the levels, "z" on the lowest and "a" on the highest, so the
    // comparisons hold only if the level is weighed before the text.
    LogRecord const info(LogRecord::Level::INFO_LEVEL, "z");
    LogRecord const warning(LogRecord::Level::WARNING_LEVEL, "a");
    EXPECT_LT(internal::compare_objects_value(info, between), 0);
    EXPECT_LT(internal::compare_objects_value(between, warning), 0);
    EXPECT_EQ(internal::compare_objects_value(info, LogRecord(LogRecord::Level::INFO_LEVEL, "z")), 0);
    // Against another kind, the order is that of the two objects' identities: the same both ways for one text.
    String const text("z");
    EXPECT_NE(internal::compare_objects_value(info, text), 0);
    EXPECT_EQ(internal::compare_objects_value(info, text), -internal::compare_objects_value(text, info));
}

TEST(LogRecord, IsMadeByScriptsAndConvertsToItsMessage)
{
    // The level is given as a plain integer, 20, which the constructor turns into the info level,
    // and no time is given: the record sets its own.
    Any const record = Class_Generic(LogRecord::getClass())(20, String("x"));
    ASSERT_TRUE(LogRecord::cast(record)) << error_message(record);
    EXPECT_EQ(internal::compare_objects_value(record, LogRecord(LogRecord::Level::INFO_LEVEL, "x")), 0);
    EXPECT_EQ(LogRecord::cast(record).unwrap().message(), "x");
    EXPECT_GT(LogRecord::cast(record).unwrap().time(), 1'700'000'000);

    // The conversion hooks are declared without parameter names; the target of "__tryFrom__" is a class or none.
    for (auto const& [member, signature] : {std::pair{"__tryConvertTo__", "( self: LogRecord, c1: Class ) -> Any"},
                                            {"__tryFrom__", "( arg1: Any, c1: Class | None ) -> LogRecord | None"}})
        EXPECT_EQ(LogRecord::getClass().definedMethod(meta_method_untyped(member)).unwrap().signature().toString(),
                  String(signature));
}

TEST(LoggingClassDocs, GiveNoDocToTheirConstructorsAndConversions)
{
    test::expect_undocumented(Logger::getClass(), {"__init__"});
    test::expect_undocumented(LogRecord::getClass(), {"__init__", "__isSame__", "__tryConvertTo__", "__tryFrom__"});
}

} // namespace
} // namespace zelk
