/*
 * Derives the order of day, month and year and the two separators from a locale's date and time
 * patterns. Separators that are words fall back to '/' and ':', and a lone percent sign gives the
 * default style.
 */
#include "platform/DateStyle.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DateStyle, FollowsThePatternsOfALocale)
{
    struct Case {
        char const* date;
        char const* time;
        DateStyle style;
    };
    for (auto const& [date, time, style] : {
             Case{"%m/%d/%y", "%H:%M:%S", {"MDY", '/', ':'}},
             {"%d.%m.%Y", "%H.%M.%S", {"DMY", '.', '.'}},
             {"%-d-%-m-%y", "%r", {"DMY", '-', ':'}},
             {"%F", "%T", {"YMD", '-', ':'}},
             {"%Y年%m月%d日", "%H時%M分%S秒", {"YMD", '/', ':'}},
             {"%", "", {}},
         })
        EXPECT_EQ(parseDateStyle(date, time), style) << date;
}

} // namespace
} // namespace platform
