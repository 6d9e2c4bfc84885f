/*
 * Stores pairs of keys and values for a database, a table and a link, and reads them back. The
 * tests cover who owns a store and how long it lasts, whether values keep type and bytes with and
 * without compression, and how keys made of several parts are matched. Errors matter as much as
 * results: an absent key gives an empty answer, while a key of the wrong shape or a damaged value
 * throws.
 */
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueCompound.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/TemporaryFolder.h"

namespace xeb {
namespace {

using test::TestDatabase;

TEST(KeyValue, EachOwnersPairsSurviveReopeningButTemporaryOnesDoNot)
{
    test::TemporaryFolder const folder;
    auto const db =
        TestDatabase::create(folder / "db", "CREATE TABLE t (id INTEGER PRIMARY KEY, up CONSTRAINT l REFERENCES t)");
    // Three stores share one name and one key, and differ only in their owner. The values 1, 2 and
    // 3 show later whether any two were mixed up.
    db->CreateKeyValue("same", 0)->Insert("k", toValue_long(1));
    db->get_Table("t")->CreateKeyValue("same", 0)->Insert(toValue_string("k"), toValue_long(2));
    db->get_Link("l")->CreateKeyValue("same", 0)->Upsert("k", toValue_long(3));
    EXPECT_LT(db->CreateKeyValue("brief", KeyValueOptions::kTemporary)->get_ID(), 0);
    // Names of stores ignore case, but keys do not: "K" is not found further down.
    EXPECT_THROW(db->CreateKeyValue("SAME", 0), xKeyValueError);
    db->Close();
    db->Open();

    // Counts the database's own stores only. Those of the table and the link are left out, and the
    // temporary one went with the closing.
    EXPECT_EQ(db->get_KeyValueCount(), 1u);
    auto const ofTable = db->get_Table("t")->get_KeyValue("same");
    // Inserted as one kind of text value and looked up as another: the kind makes no difference to
    // the key.
    EXPECT_EQ(db->get_KeyValue("same")->Get(toValue_text("k"))->get_Long(), 1);
    EXPECT_EQ(ofTable->Get("k")->get_Long(), 2);
    EXPECT_EQ(ofTable->get_Kind(), EKeyValueKind::kForTable);
    EXPECT_EQ(db->get_Link("l")->get_KeyValue("same")->Get("k")->get_Long(), 3);

    EXPECT_THROW(ofTable->Insert("k", toValue_long(4)), xKeyValueError);
    EXPECT_THROW(ofTable->Update("K", toValue_long(4)), xKeyValueError);
    ofTable->Update("k", toValue_long(4));
    EXPECT_EQ(ofTable->Get("k")->get_Long(), 4);
    EXPECT_TRUE(ofTable->Delete("k"));
    EXPECT_FALSE(ofTable->Delete("k"));
    EXPECT_FALSE(ofTable->Get("k"));

    // Only the owner can drop a store. The object still held afterwards throws instead of
    // answering for a store that is gone.
    EXPECT_THROW(db->DropKeyValue(ofTable), xKeyValueError);
    db->get_Table("t")->DropKeyValue(ofTable);
    EXPECT_THROW(ofTable->get_PairCount(), xKeyValueError);
}

TEST(KeyValue, ValuesKeepTheirTypesCompressedOrNot)
{
    auto const db = TestDatabase::inMemory();
    auto const store = db->CreateKeyValue("store", KeyValueOptions::kCompressed);
    smart_ptr<I_Value> const values[] = {toValue_bool(true),
                                         toValue_ullong(UINT64_MAX),
                                         toValue_float(0.1f),
                                         toValue_string(""),
                                         toValue_text(String(100000, 'x', 100000)),
                                         toValue_datetime(2024, 2, 29, 1, 2, 3, 4),
                                         CreateValueVarBinary(false),
                                         CreateValueMoney(true)};
    // The second pass writes over the values of the first, as the type number of each value is its
    // key.
    for (bool const isCompressed : {true, false}) {
        store->put_IsCompressed(isCompressed);
        for (auto const& value : values) {
            store->Upsert(toValue_ulong(value->get_Type()), value);
            auto const stored = store->Get(toValue_ulong(value->get_Type()));
            EXPECT_EQ(stored->get_Type(), value->get_Type());
            EXPECT_EQ(stored->get_IsNull(), value->get_IsNull());
            // Comparing the bytes finds changes that type and null state would not show, such as a
            // float that was widened and rounded.
            EXPECT_EQ(std::string_view(stored->begin(), stored->end()), std::string_view(value->begin(), value->end()));
        }
        // The 100000 equal letters shrink only under compression, so the total size tells whether
        // the option took effect.
        EXPECT_EQ(store->get_Size() < 100000, isCompressed);
    }

    EXPECT_TRUE(store->Diagnose(nullptr, EVerboseLevel::kNone));
    // Cuts each stored value to its first 7 bytes at most. Reading must throw rather than hand out
    // a shortened text, and Diagnose must notice as well.
    db.execute("UPDATE __w_pairs_" + std::to_string(store->get_ID()) + " SET value = substr(value, 1, 7)");
    EXPECT_THROW(store->Get(toValue_ulong(TypeCode::kText)), xKeyValueError);
    EXPECT_FALSE(store->Diagnose(nullptr, EVerboseLevel::kNone));
}

TEST(KeyValue, AStructuredKeyIsTheSameAsCompoundArrayOrText)
{
    auto const db = TestDatabase::inMemory();
    auto const store = db->CreateKeyValue("store", "long, String(20)", 0);
    // The structure counts from 0, so this is the second part, while the parts of a compound below
    // count from 1.
    EXPECT_EQ((*store->get_KeyStructure())[1], TypeCode::kString);

    auto const compound = store->MakeNewKeyByStructure();
    // A fresh key has the right shape but no values yet, and cannot be looked up until both parts
    // are filled.
    EXPECT_THROW(store->Get(compound), xKeyValueError);
    query_interface<I_ValueCompound>(compound)->get_SubValue(1)->put_Long(7);
    query_interface<I_ValueCompound>(compound)->get_SubValue(2)->put_String("seven");
    store->Insert(compound, compound);

    smart_ptr<I_Value> const array = CreateValueArray(false);
    auto const items = query_interface<I_ValueArray>(array);
    items->put_ItemsType(TypeCode::kVariant);
    items->put_DimSize(2);
    // The items are a long long and a text, not the declared long and string, and must still be
    // converted to the same key.
    items->put_ValueAt(1, toValue_llong(7));
    items->put_ValueAt(2, toValue_text("seven"));
    EXPECT_EQ(query_interface<I_ValueCompound>(store->Get(array))->get_SubValue(2)->get_String(), "seven");
    // In text form a bar separates the parts. A wrong case merely finds nothing, but a missing
    // part or a first part that is no number is an error.
    EXPECT_TRUE(store->Get("7|seven"));
    EXPECT_FALSE(store->Get("7|Seven"));
    EXPECT_THROW(store->Get("7"), xKeyValueError);
    EXPECT_THROW(store->Get("x|seven"), xValueError);
    EXPECT_THROW(db->CreateKeyValue("other", "Long, Nothing", 0), xKeyValueError);
}

} // namespace
} // namespace xeb
