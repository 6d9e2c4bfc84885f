/*
 * Lets four threads use one in-memory database at once, each with its own prepared insert, while
 * they also create, drop and clone. The counts at the end show that no insert was lost and no
 * cursor was left open.
 */
#include "XEB/publ/Services/DatabaseManager.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Sql/I_SqlStatement.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/Threads.h"

namespace xeb {
namespace {

using test::TestDatabase;

TEST(Concurrency, ThreadsShareADatabaseWhileOthersComeAndGo)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20;
    auto const db = TestDatabase::inMemory("CREATE TABLE shared (thread, round)");

    test::run_together(kThreads, [&](int thread) {
        auto const insert = db.sql->CreateStatement("INSERT INTO shared VALUES (?, ?)");
        for (int round = 0; round < kRounds; ++round) {
            insert->BindLLong(1, thread);
            insert->BindLLong(2, round);
            insert->SqlExecute();

            // The thread's number keeps the names apart, and the drop below frees the name for the
            // next round.
            auto const own = db->CreateTable(String("own") << thread);
            CreateNumericField(own, "a", TypeCode::kLong);
            EXPECT_EQ(own->AddRecord(), 1u);
            db->DropTable(own);

            // Other threads may have added any number of rows, but this one has added round + 1,
            // so the count is above `round`.
            EXPECT_GT(db.select("SELECT * FROM shared")->get_RecordCount(), static_cast<uint32_t>(round));
            db->CloneDB(TestDatabase::at().database, true);
            EXPECT_FALSE(DatabaseManager::get_DatabaseManager()->get_MasterDb());
        }
    });
    EXPECT_EQ(db->get_Table("shared")->get_RecordCount(), uint32_t{kThreads * kRounds});
    EXPECT_EQ(db.sql->get_CursorCount(), 0u);
}

} // namespace
} // namespace xeb
