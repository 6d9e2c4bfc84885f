/*
 * Checks the queue of start-up handlers: the order in which they run, their removal once run, and
 * what happens when one throws. Handlers leave their marks in a shared vector, which each test
 * clears first.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/modules/init_handlers.h"

#include <stdexcept>
#include <vector>

using namespace zelk;
using namespace zelk::internal;
using zelk::test::logged_by;
using zelk::test::same_object;

namespace {

std::vector<int> g_ran;

// A template gives a separate plain function for each mark, so no handler needs a capture.
template <int Mark>
void record()
{
    g_ran.push_back(Mark);
}

void fail()
{
    // Recorded before the throw, so the order shows that the handler did start.
    g_ran.push_back(-1);
    throw std::runtime_error("the handler failed");
}

int g_host_errors = 0;

void count_error(Error)
{
    ++g_host_errors;
}

} // namespace

TEST(InitHandlers, RunByAscendingLevelAndOnlyThoseOfTheLevelAsked)
{
    g_ran.clear();
    add_init_handler(InitLevel::MODULE_FUNCTION, record<5>);
    add_init_handler(InitLevel::CLASS, record<2>);
    add_init_handler(InitLevel::MODULE_PROPERTY, record<4>);
    add_init_handler(InitLevel::CLASS, record<22>);

    invoke_init_handlers_unsafe(InitLevel::MODULE_PROPERTY);
    EXPECT_EQ(g_ran, std::vector<int>{4});
    EXPECT_EQ(init_handlers_unsafe().size(), 3u);

    // Mark 4 ran above and left the queue. Of the rest, CLASS comes before MODULE_FUNCTION
    // although 5 was added first, and 2 and 22 keep their order within one level.
    invoke_init_handlers_unsafe(InitLevel::ALL);
    EXPECT_EQ(g_ran, (std::vector<int>{4, 2, 22, 5}));
    EXPECT_TRUE(init_handlers_unsafe().empty());
}

TEST(InitHandlers, AFailingHandlerIsLoggedTheOthersRunAndTheErrorHandlerReturns)
{
    g_ran.clear();
    g_host_errors = 0;
    I_Callable<None> const host(count_error);
    auto const before = Error::installErrorHandler(host);
    add_init_handler(InitLevel::CLASS, fail);
    add_init_handler(InitLevel::MODULE_FUNCTION, record<5>);
    // The same function added twice runs twice; the queue does not merge duplicates.
    add_init_handler(InitLevel::MODULE_FUNCTION, record<5>);

    // Once as the Error is made, and once as the handler is skipped.
    EXPECT_EQ(logged_by([] { invoke_init_handlers_unsafe(InitLevel::ALL); }),
              "the handler failed\nthe handler failed\n");
    EXPECT_EQ(g_ran, (std::vector<int>{-1, 5, 5}));
    EXPECT_EQ(g_host_errors, 0);
    // Installing a handler answers the one it replaces, so this both restores `before` and shows
    // that the host's handler was back in place.
    EXPECT_TRUE(same_object(Error::installErrorHandler(before).unwrap(), host));

    // Nothing queued: the start-up handler comes and goes, and the host's stays.
    (void)Error::installErrorHandler(host);
    invoke_init_handlers_unsafe(InitLevel::ALL);
    (void)Error("after the handlers");
    EXPECT_EQ(g_host_errors, 1);
    EXPECT_TRUE(same_object(Error::installErrorHandler(before).unwrap(), host));
}
