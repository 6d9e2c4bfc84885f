/*
 * Tests the links between tables, which SQLite holds as foreign keys: finding linked records,
 * joining and parting pairs, the deletion and update policies, and dropping or diagnosing a link.
 * The tests on the fixture share two small tables and compare results as sets of RecIDs or as
 * text, with commas between fields and semicolons between records. The rows are inserted in order,
 * so their RecIDs count up from 1. The last test uses a table that points to itself, where the
 * direction argument decides which records are meant.
 */
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "tests/XEB/support/TestDatabase.h"

#include <array>

namespace xeb {
namespace {

using test::items_of;
using test::TestDatabase;
using Items = std::vector<uint32_t>;

constexpr auto kDown = ERecursionDirection::kFromParentToChild;
constexpr auto kUp = ERecursionDirection::kFromChildToParent;

class Link : public testing::Test {
protected:
    // Declared first, because members are initialised in order of declaration and the three below
    // are looked up in it. Players 1 and 3 are in team a, player 2 is in b, player 4 in none, and
    // team c is empty.
    TestDatabase const db = TestDatabase::inMemory(
        "CREATE TABLE team (code TEXT UNIQUE); CREATE TABLE player (team TEXT DEFAULT 'c' CONSTRAINT plays REFERENCES team (code));"
        "INSERT INTO team VALUES ('a'), ('b'), ('c'); INSERT INTO player VALUES ('a'), ('b'), ('a'), (NULL)");
    smart_ptr<I_Table> const team = db->get_Table("team");
    smart_ptr<I_Table> const player = db->get_Table("player");
    smart_ptr<I_Link> const link = db->get_Link("plays");
};

TEST_F(Link, FindsAndChangesPairs)
{
    EXPECT_EQ(link->get_Kind(), ELinkKind::kRdbLink);
    EXPECT_EQ(link->get_Table(1), team);
    EXPECT_TRUE(link->IsBetween(player, team));
    EXPECT_EQ(link->get_Count(), 3u);
    // Between two different tables the table arguments alone settle which end is sought: this call
    // passes kUp from parent to child, the next one kDown from child to parent, and both find
    // their pairs.
    EXPECT_EQ(items_of(link->FindLinked(1, team, player, kUp)), (Items{1, 3}));
    EXPECT_EQ(items_of(link->FindLinked(3, player, team, kDown)), Items{1});
    EXPECT_EQ(items_of(link->FindLinked(3, team, player, kDown)), Items{});
    // Player 3 shares team a with player 1, so nothing is linked to it exclusively; player 2 is
    // alone in b.
    EXPECT_EQ(items_of(link->FindExclusivelyLinked(3, player, team, kDown)), Items{});
    EXPECT_EQ(items_of(link->FindExclusivelyLinked(2, player, team, kDown)), Items{2});
    EXPECT_EQ(items_of(link->FindAllLinked(player, team, kDown)), (Items{1, 2}));
    auto const bits = link->FindLinkedAsBitSet(test::set_of({3, 2}), team, player, kDown);
    EXPECT_EQ(bits->get_Kind(), SET_KIND::kBitSet);
    EXPECT_EQ(items_of(bits), Items{2});
    EXPECT_THROW(link->CountLinked(1, team, team, kDown), xLinkError);

    // A pair holds the parent's RecID first, then the child's. Unlinking {1, 4} below changes
    // nothing, since player 4 is in team 3 by then.
    link->LinkRecords(std::array{3u, 4u}.data());
    EXPECT_TRUE(link->IsLinked(std::array{3u, 4u}.data()));
    EXPECT_THROW(link->LinkRecords(std::array{9u, 4u}.data()), xTableError);
    link->UnlinkRecords(std::array{1u, 4u}.data());
    link->UnlinkRecords(std::array{2u, 2u}.data());
    link->UnlinkRecords(1, team, kDown);
    EXPECT_EQ(test::records_of(*player), "NULL;NULL;NULL;c");
}

TEST_F(Link, PoliciesTakeEffect)
{
    EXPECT_FALSE(link->IsDeletionAllowedFor(team, 1, kDown));
    EXPECT_TRUE(link->IsDeletionAllowedFor(team, 3, kDown));
    EXPECT_THROW(team->DeleteRecord(1), xConstraintError);
    EXPECT_THROW(link->DeleteLinkedRecords(1, team, true, kDown), xConstraintError);
    EXPECT_THROW(link->UpdateLinkedRecords(1, team, false, kDown), xConstraintError);

    link->put_Name("renamed");
    for (auto const& [policy, players] : {std::pair(EOnDeletion::kSetNull, "NULL;b;NULL;NULL"),
                                          {EOnDeletion::kDefault, "c;b;c;NULL"},
                                          {EOnDeletion::kCascade, "b;NULL"}}) {
        link->put_OnDeletion(policy);
        EXPECT_EQ(db->get_Link("renamed")->get_OnDeletion(), policy);
        EXPECT_TRUE(link->IsDeletionAllowedFor(team, 1, kDown));
        // Deleting the parent directly and deleting it through the link must have the same effect.
        // The rollback restores the rows for the next pass, while the policy, set outside the
        // transaction, stays.
        for (bool const byLink : {false, true}) {
            db.execute("BEGIN");
            byLink ? link->DeleteLinkedRecords(1, team, true, kDown) : team->DeleteRecord(1);
            EXPECT_EQ(test::records_of(*player), players);
            db.execute("ROLLBACK");
        }
    }

    link->put_OnUpdate(EOnUpdate::kCascade);
    db.execute("UPDATE team SET code = 'z' WHERE code = 'a'");
    // Seen from player 2, the linked record is its parent, team b. That record goes, yet the
    // player stays with NULL, although the cascade from the last pass of the loop still holds.
    link->DeleteLinkedRecords(2, player, false, kDown);
    EXPECT_EQ(test::records_of(*team), "z;c");
    EXPECT_EQ(test::records_of(*player), "z;NULL;z;NULL");
}

TEST_F(Link, DroppingItOrItsParentKeepsTheChildren)
{
    // With a cascade in force, a drop that first deleted the parent's rows would take players 1 to
    // 3 along.
    link->put_OnDeletion(EOnDeletion::kCascade);
    std::function<void()> const drops[] = {[&] { db->DropLink(db->get_Link("plays")); },
                                           [&] { team->DropField(team->get_Field(1)); }, [&] { db->DropTable(team); }};
    for (auto const& drop : drops) {
        db.execute("BEGIN");
        drop();
        EXPECT_EQ(player->get_LinkCount(), 0);
        // No team is called 'free', so this insert succeeds only if the reference is gone from the
        // player table.
        db.execute("INSERT INTO player VALUES ('free')");
        EXPECT_EQ(test::records_of(*player), "a;b;a;NULL;free");
        db.execute("ROLLBACK");
    }
}

TEST_F(Link, DiagnosesOrphans)
{
    EXPECT_TRUE(link->Diagnose(nullptr, EVerboseLevel::kNormal));
    // SQLite accepts an orphan only while foreign keys are not enforced.
    db.execute("PRAGMA foreign_keys = OFF; INSERT INTO player VALUES ('gone')");
    EXPECT_FALSE(link->Diagnose(nullptr, EVerboseLevel::kNormal));
    EXPECT_FALSE(db->Diagnose(nullptr, EVerboseLevel::kNormal));
    EXPECT_THROW(link->Repair(), xVolumeError);
}

TEST(SelfLink, TheDirectionTellsParentsFromChildren)
{
    auto const db = TestDatabase::inMemory();
    auto const node = db->CreateTable("node");
    // At this point node has no field at all.
    EXPECT_THROW(CreateObjectPtr(node, "parent", node, EOnDeletion::kCascade), xLinkError);
    CreateNumericField(node, "id", TypeCode::kSerial32);
    CreateObjectPtr(node, "parent", node, EOnDeletion::kCascade, FieldFlags::kNullable);
    db.execute("INSERT INTO node VALUES (1, NULL), (2, 1), (3, 1), (4, 2), (5, 5), (6, 5)");
    auto const link = node->get_Link(1);

    EXPECT_EQ(link->get_Kind(), ELinkKind::kObjectPtr);
    EXPECT_EQ(items_of(link->FindLinked(2, node, node, kDown)), Items{4});
    EXPECT_EQ(items_of(link->FindLinked(2, node, node, kUp)), Items{1});
    // Record 5 is its own parent, so it is among its own children; only 6 is deleted and 5 stays.
    // Further down, freeing 3 from its parent saves it when the children of 1 go: 2 is deleted,
    // and the cascade takes 4 with it.
    link->DeleteLinkedRecords(5, node, false, kDown);
    link->UnlinkRecords(3, node, kUp);
    link->DeleteLinkedRecords(1, node, false, kDown);
    EXPECT_EQ(test::records_of(*node), "1,NULL;3,NULL;5,5");
}

} // namespace
} // namespace xeb
