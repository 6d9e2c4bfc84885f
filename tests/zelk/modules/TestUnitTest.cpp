/*
 * Checks how a test unit gets its name from a source path and how a failed check builds and throws
 * its message. The break flag and the list of initializers are shared state, so the last test puts
 * both back.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/modules/test_unit_initializer.h"

#include <stdexcept>

using namespace zelk;
using namespace zelk::internal;

namespace {

// Turns the thrown message into a value to compare. Other exception types pass through and fail
// the test.
std::string failure_of(auto const& check)
{
    try {
        check();
    } catch (std::logic_error const& failure) {
        return failure.what();
    }
    return "no failure";
}

} // namespace

TEST(TestUnit, IsNamedAfterItsSourceWithoutTheExtension)
{
    struct Case {
        char const* path;
        char const* name;
    };
    // Backslashes become slashes and leading "../" steps go. The name is then cut at the last dot
    // of the final component, so "x.y.z" gives "x.y", the dot in "a.b/dir/" stays, and ".hidden"
    // leaves nothing.
    for (auto [path, name] : {Case{"..\\..\\tests\\list_test.cpp", "tests/list_test"},
                              {"src/a.b/c", "src/a.b/c"},
                              {"../x.y.z", "x.y"},
                              {"a.b\\dir\\", "a.b/dir/"},
                              {".hidden", ""},
                              {"a/.hidden", "a/"}})
        EXPECT_EQ(generate_test_unit_name(path), name) << path;
}

TEST(TestUnit, AFailedCheckThrowsItsCompletedMessage)
{
    EXPECT_EQ(failure_of([] { test_failed(0, "check"); }), "check - failed.");
    EXPECT_EQ(failure_of([] { test_failed(12, "check"); }), "check - failed, line: 12.");
    EXPECT_EQ(failure_of([] { test_failed(7, "check", 5); }), "check - failed, evaluated value is '5', line: 7.");
    // Strings are shown in quotes of their own, inside the quotes of the message.
    EXPECT_EQ(failure_of([] { test_failed(7, "check", "abc"); }),
              "check - failed, evaluated value is ''abc'', line: 7.");
    EXPECT_EQ(failure_of([] { test_failed(3, "check", 1, "b"); }), "check - failed,\nLeft: 1\nRight: 'b'\nLine: 3");
}

TEST(TestUnit, ABreakingFailurePrintsItsMessageFirst)
{
    set_break_on_test_failure(true);
    testing::internal::CaptureStderr();
    // The failure is still thrown after it has been printed.
    EXPECT_EQ(failure_of([] { test_failed(0, "check"); }), "check - failed.");
    set_break_on_test_failure(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "check - failed.\n");

    testing::internal::CaptureStderr();
    failure_of([] { test_failed(0, "quiet"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Removed again below, so that the entry with a null function does not stay in the shared
    // list.
    test_units_initializers().push_back({{{"one", nullptr}}, generate_test_unit_name("unit.cpp")});
    EXPECT_EQ(test_units_initializers().back().name, "unit");
    test_units_initializers().pop_back();
}
