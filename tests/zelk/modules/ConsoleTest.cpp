/*
 * Checks where log messages and printed values end up, from outside and from inside the process.
 * The outside tests run the console host as a child process and compare its standard output and
 * standard error as whole texts or by fragments. The inside test calls the logging functions
 * directly and reads the records they append to the default logger, with and without warnings
 * raised to errors.
 */
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/logging/Logger.h"
#include "zelk/logging/log.h"
#include "zelk/modules/lookup.h"

#include <string>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

/// What the host writes to standard output, and what it writes to standard error, each on its own.
std::pair<std::string, std::string> console_of(std::vector<std::string> arguments)
{
    // The argument after the command text becomes $0, so exec replaces the shell with the host and
    // "$@" hands on the arguments unsplit.
    auto const run = [&](char const* redirection) {
        std::vector<std::string> command{"sh", "-c", std::string(R"(exec "$0" "$@" )") + redirection, CONSOLE};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return ::test::ChildProcess(command).finish();
    };
    // The host runs twice, once for each stream. In the second redirection the order matters:
    // standard error first takes over the captured output, and only then is standard output
    // discarded; the other way round both would be lost.
    return {run("2>/dev/null"), run("2>&1 >/dev/null")};
}

/// The levels and messages of the records that `action` leaves on the default logger.
std::vector<std::pair<int64_t, std::string>> kept_by(std::function<void()> const& action)
{
    // Fetched before the action but read after it, so the loop depends on this list being the
    // logger's live one and not a snapshot. The earlier length marks where the new records begin.
    List<LogRecord> const records = get_logger().records();
    int64_t const before = records.length();
    zelk::test::logged_by(action);
    std::vector<std::pair<int64_t, std::string>> kept;
    for (int64_t index = before; index < records.length(); ++index) {
        LogRecord const record = records.at(index).unwrap();
        kept.emplace_back(record.level().value(), record.message().toStdString());
    }
    return kept;
}

} // namespace

TEST(Console, ShowsTheMessagesAloneOnTheStreamOfTheirLevel)
{
    std::string const start = "before start\nerrors at start: 0\n";
    std::string const printed = "a1[2,b]\n\nx\n";
    std::string const errors = "error\ncritical\n\nbroken\n";
    auto const [output, errorOutput] = console_of({});
    EXPECT_EQ(output, start + printed + "info\nwarning\n");
    EXPECT_EQ(errorOutput, "[3,c]\n" + errors);

    // Strict mode moves one line only: "warning" leaves the output and appears among the errors,
    // just before "error". The other texts stay on their streams.
    auto const [strictOutput, strictErrors] = console_of({"warnings-as-errors"});
    EXPECT_EQ(strictOutput, start + printed + "info\n");
    EXPECT_EQ(strictErrors, "[3,c]\nwarning\n" + errors);
}

TEST(Console, StartsWithoutErrorsWhateverTheClassesWarnOf)
{
    // A class warning goes to the output and must not raise the error count that the host reports
    // at its start.
    std::string const output = console_of({"lint"}).first;
    EXPECT_THAT(output, testing::HasSubstr("[Int8] Need to override the 'clone' method defined into 'Integer'.\n"));
    EXPECT_THAT(output, testing::HasSubstr("errors at start: 0\n"));
}

TEST(Console, TheLoggingBuiltinsKeepARecordOfTheirLevelOnTheDefaultLogger)
{
    using Level = LogRecord::Level;
    // Returns a closure, so the lookup and the call happen only once kept_by runs it, after it has
    // noted the length of the record list.
    auto const call = [](char const* name, char const* message) {
        return [=] { I_Callable_Generic::cast(find_function(String(std::string("zelk.") + name))).unwrap()(message); };
    };
    using Kept = std::vector<std::pair<int64_t, std::string>>;
    EXPECT_EQ(kept_by(call("log_info", "i")), (Kept{{Level::INFO_LEVEL, "i"}}));
    EXPECT_EQ(kept_by(call("log_warning", "w")), (Kept{{Level::WARNING_LEVEL, "w"}}));
    EXPECT_EQ(kept_by(call("log_error", "e")), (Kept{{Level::ERROR_LEVEL, "e"}}));
    EXPECT_EQ(kept_by(call("log_critical", "c")), (Kept{{Level::CRITICAL_LEVEL, "c"}}));
    // A null message still leaves a record, with an empty text.
    EXPECT_EQ(kept_by([] { internal::log_assert_error(nullptr); }), (Kept{{Level::ERROR_LEVEL, ""}}));
    {
        // Strictness lasts as long as this object. Inside the block both ways of warning record an
        // error; the repeat after the block shows that the former level is back.
        zelk::test::Warnings const strict(WarningID::WARNING_IS_ERROR);
        EXPECT_EQ(kept_by(call("log_warning", "w")), (Kept{{Level::ERROR_LEVEL, "w"}}));
        EXPECT_EQ(kept_by([] { internal::helpers::log_ident_warning("b"); }), (Kept{{Level::ERROR_LEVEL, "b"}}));
    }
    EXPECT_EQ(kept_by([] { internal::helpers::log_ident_warning("b"); }), (Kept{{Level::WARNING_LEVEL, "b"}}));
}
