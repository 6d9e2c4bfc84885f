/*
 * Runs types through a test database to pin their relations, change counts and enumerated fields.
 * The first test works on disk and closes and reopens the database half-way, so its later checks
 * read what was stored. The second keeps everything in memory and ends by releasing the database
 * while a value taken from it is still in use.
 */
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Values/EnumTypes.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/TemporaryFolder.h"

namespace xeb {
namespace {

using test::TestDatabase;

TEST(Type, KeepsItsRelationsAndCountsItsChanges)
{
    test::TemporaryFolder const folder;
    auto const db = TestDatabase::create(folder / "db");
    auto base = db->CreateType("base", TYPE_CATEGORY::wcCompositeType);
    uint32_t const first = base->get_Timestamp();
    base->RegisterDerivedType(db->CreateType("derived", TYPE_CATEGORY::wcCompositeType));
    base->put_Name("root");
    EXPECT_FALSE(query_interface<I_Type_Enumerated>(base));
    db->Close();
    db->Open();

    base = db->get_Type("root");
    auto const derived = base->get_DerivedType(0);
    // Two changes were counted after first was taken, the derived type and the new name, and
    // reopening adds none.
    EXPECT_EQ(base->get_Timestamp(), first + 2);
    EXPECT_EQ(base->get_Category(), TYPE_CATEGORY::wcCompositeType);
    EXPECT_EQ(derived->get_BaseType(), base);
    EXPECT_THROW(base->RegisterBaseType(derived), xTypeError);
    // Names clash without regard to case, as "derived" exists already.
    EXPECT_THROW(base->put_Name("DERIVED"), xTypeError);
    EXPECT_THROW(db->DropType(base), xTypeError);

    // The relation has to go first, since a base with a derived type cannot be dropped.
    base->UnregisterDerivedType(derived);
    base->put_IsFinal(true);
    EXPECT_THROW(derived->RegisterBaseType(base), xTypeError);
    db->DropType(base);
    EXPECT_EQ(db->get_TypeCount(), 1u);
}

TEST(Type, EnumeratedFieldsHoldItemsAndTheirValuesOutliveTheDatabase)
{
    smart_ptr<I_Value> value;
    smart_ptr<I_Database> last;
    {
        auto const db = TestDatabase::inMemory();
        auto const itemsOf = [](std::initializer_list<String> names) { return make_smart<ArrayOfStrings>(names); };
        EXPECT_THROW(CreateEnumType(db.database, "colour", itemsOf({"Red", "Red"}), 255), xTypeError);
        auto const colour = CreateEnumType(db.database, "colour", itemsOf({"Red", "Green"}), 255);
        query_interface<I_Type>(colour)->put_DefaultValue("Green");

        auto const table = db->CreateTable("t");
        auto const field = CreateEnumField(table, "c", colour);
        table->AddRecord();
        EXPECT_THROW(field->put_Value(toValue_text("Blue")), xValueError);
        // Items count from 1, so with Red as 1 and Green as 2, the number 3 is refused until Blue
        // is added.
        EXPECT_THROW(field->put_Value(toValue_long(3)), xValueError);
        colour->AddItem("Blue");
        field->put_Value(toValue_text("Blue"));
        table->AddRecord();

        EXPECT_EQ(db.rows("SELECT c, c + 0 FROM t"), "Green,2;Blue,3");
        EXPECT_EQ(field->get_TypeString(), "colour");
        EXPECT_THROW(db->DropType(query_interface<I_Type>(colour)), xTypeError);
        auto const store = db->CreateKeyValue("store", 0);
        store->Insert("k", field->get_Value(EValueAccess::kForUpdate));
        value = store->Get("k");
        last = db.database;
    }
    // A count of 1 shows that neither the table, the store nor the value still holds the database.
    EXPECT_EQ(last->get_RefsCount(), 1u);
    last = nullptr;
    EXPECT_EQ(value->get_String(), "Blue");
}

} // namespace
} // namespace xeb
