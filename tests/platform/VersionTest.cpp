/*
 * Expects the library's version to be two numbers joined by a dot.
 */
#include "platform/Version.h"

#include <gmock/gmock.h>

TEST(Version, IsMajorDotMinor)
{
    EXPECT_THAT(platform::libraryVersion(), testing::MatchesRegex("[0-9]+\\.[0-9]+"));
}
