#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

TEST(Startup, RunsOnceForTwoThreadsRefusesANestedStartSkipsAFailingHandlerAndLeavesNoErrorHandler)
{
    std::string const expected = "started: 1 1\n"
                                 "init handler runs: 1\n"
                                 "nested start: 0\n"
                                 "nested start from an error handler: 0\n"
                                 "logged: 1\n"
                                 "failure logged: 2\n"
                                 "shared Error before start: Internal error, kept: 1\n"
                                 "errors for the host's handler: 0\n"
                                 "handler installed after start: 0\n"
                                 "started again: 1, runs: 1\n";
    // The host exits cleanly whether or not it stops the system first, and stopping it again, or from a worker of the
    // pool, neither hangs nor aborts; a value whose request the stopped pool drops is still free to be asked for.
    EXPECT_EQ(::test::ChildProcess({STARTUP_HOST}).finish(), expected);
    EXPECT_EQ(::test::ChildProcess({STARTUP_HOST, "fini"}).finish(),
              expected + "pool stopping: 1\ndropped request: evaluated 0, then 7\n");
    EXPECT_EQ(::test::ChildProcess({STARTUP_HOST, "fini-from-pool"}).finish(),
              expected + "pool stopping: 1\ndropped request: evaluated 0, then 7\n");
}
