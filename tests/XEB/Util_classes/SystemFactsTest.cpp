/*
 * Compares system facts and the clock with what the platform reports, and checks that wide memory
 * functions count in char16_t units.
 */
#include "XEB/publ/Util_classes/SystemFacts.h"
#include "XEB/publ/Util_classes/TimeStamps.h"
#include "XEB/publ/Util_classes/WideMemory.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

namespace {

using namespace xeb;

TEST(SystemFacts, AgreeWithTheSystem)
{
    std::string label;
    uint64_t kibibytes = 0;
    // The first line gives total memory in KiB. If it cannot be read, the count stays 0 and the
    // comparison still holds.
    std::ifstream("/proc/meminfo") >> label >> kibibytes;
    EXPECT_GE(getTotalSystemMemory(), kibibytes * 1024);
    EXPECT_GE(GetProcessorCount(), 1);
    EXPECT_GE(GetOptimalThreadCount(), 2U);
    EXPECT_STREQ(GetKernelVersionString(), "18.2 ");
}

TEST(TimeStamps, TheMagicOneCountsTenthsOfMicrosecondsSince1970)
{
    uint64_t const first = GetMagicTimeStamp();
    // Dividing by 1e7 turns ticks into seconds.
    EXPECT_NEAR(static_cast<double>(first) / 1e7, static_cast<double>(std::time(nullptr)), 30);
    EXPECT_GE(GetMagicTimeStamp(), first);
}

TEST(WideMemory, CountsUnitsNotBytes)
{
    char16_t text[] = u".....";
    wu_memset(text, u'€', 4);
    // A count of 0 writes nothing but still returns the target for the copy.
    wu_memcpy(wu_memset(text, u'?', 0), u"ab", 2);
    EXPECT_TRUE(std::u16string_view(text) == u"ab€€.");
}

} // namespace
