#include "XEB/publ/Sql/Hooks.h"

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/I_Disk_Location.h"

#include <gtest/gtest.h>

namespace xeb::wsql {
namespace {

/// Counted over every run of the test in the process.
int calls_of_the_hook = 0;

TEST(Hooks, ShutDownReachesTheFunctionThatIsSet)
{
    int const before = calls_of_the_hook;
    OnBrindorShutDown();
    SetOnBrindorShutDownFunction([] { ++calls_of_the_hook; });
    OnBrindorShutDown();
    SetOnBrindorShutDownFunction(nullptr);
    OnBrindorShutDown();
    EXPECT_EQ(calls_of_the_hook, before + 1);
}

TEST(Hooks, AnExtensionIsHeldUntilItIsReplaced)
{
    auto const extension = make_smart<RefCounted<I_SqliteExtension>>();
    SetSqliteExtension(extension);
    EXPECT_EQ(GetSqliteExtension(), extension);
    EXPECT_FALSE(GetDuckDBExtension());
    EXPECT_EQ(extension->get_RefsCount(), 2u);

    SetSqliteExtension(nullptr);
    EXPECT_EQ(extension->get_RefsCount(), 1u);
}

TEST(Hooks, BackupsGoWhereTheyAreAskedToUntilAHostSaysOtherwise)
{
    smart_ptr<I_Location> const location = CreateRawLocation("backup.wdb");
    EXPECT_EQ(gCreateBackupLocation(location), location);
    EXPECT_FALSE(gServerBackupLocation());
}

} // namespace
} // namespace xeb::wsql
