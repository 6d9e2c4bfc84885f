#include "XEB/publ/Storage/DiskSpeed.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace xeb;
using enum EDiskSpeedClass;

TEST(DiskSpeed, EachBoundBelongsToTheLowerClass)
{
    int lower = 0;
    for (uint64_t const bound : {0, 52'428'800, 419'430'400, 2'097'152'000}) {
        EXPECT_EQ(static_cast<int>(ClassifyDiskSpeed(bound)), lower);
        EXPECT_EQ(static_cast<int>(ClassifyDiskSpeed(bound + 1)), ++lower);
    }
}

TEST(DiskSpeed, IsMeasuredInAFolderOrBesideAFileAndLeavesNothingBehind)
{
    test::TemporaryFolder const folder;
    EXPECT_GT(MeasureDiskWriteSpeed((folder / "").c_str(), 1000), 0U);
    EXPECT_GT(MeasureDiskReadSpeed((folder / "future.db").c_str(), 4 * 1024 * 1024 + 1), 0U);
    EXPECT_EQ(MeasureDiskWriteSpeed(folder.path().c_str(), 0), 0U);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_GT(GetAvailableWriteSpace(folder.path().c_str()), 0U);
}

TEST(DiskSpeed, AnUnusablePathGivesZero)
{
    for (char const* const path : std::initializer_list<char const*>{nullptr, "", "/no/such/folder"}) {
        EXPECT_EQ(GetDiskSpeedClass(path), kDiskSpeed_Unknown);
        EXPECT_EQ(MeasureDiskWriteSpeed(path, 10), 0U);
        EXPECT_EQ(MeasureDiskReadSpeed(path, 10), 0U);
        EXPECT_EQ(GetAvailableWriteSpace(path), 0U);
    }
    EXPECT_EQ(GetDiskSpeedClass("/proc"), kDiskSpeed_Unknown);
}

} // namespace
