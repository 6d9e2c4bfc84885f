/*
 * Copies query results into new tables and compares the outcome through the JSON export. The
 * fixture builds an in-memory source table with a computed field, blobs of different sizes and a
 * gap in its serial numbers, which the tests then select from. They check what the copy stores,
 * what stays untouched in the source, and what is left behind when copying fails halfway.
 */
#include "XEB/publ/Sql/CursorCopying.h"

#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Properties/I_PropertyContainer.h"
#include "XEB/publ/Services/FieldCopying.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Sql/CursorExport.h"
#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/EnumTypes.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"

#include <gmock/gmock.h>

#include <cstring>

namespace xeb::wsql {
namespace {

constexpr uint16_t kNullable = FieldFlags::kNullable;
constexpr EStorageType kStorage = EStorageType::kStorage_Default;

// The size is asked first and the whole content is then read in one call, so a large blob comes
// back complete.
std::string blob_of(smart_ptr<I_Field> const& field)
{
    auto const blob = query_interface<I_FldBlob>(field);
    std::string bytes(blob->get_DataSize(), '\0');
    blob->ReadData(bytes.data(), bytes.size());
    return bytes;
}

/// The table "Source" has the serial numbers 2 to 4, whose pictures are large, small and null.
class CursorCopying : public testing::Test {
protected:
    CursorCopying()
    {
        CreateNumericField(source, "serial", TypeCode::kSerial32);
        CreateVarCharField(source, "name", 30);
        // This field holds no data of its own: its value is computed from name. The copy has to
        // turn it into a stored field.
        CreateVarCharField(source, "loud", 31, kNullable, "name || '!'");
        CreatePictureField(source, "picture", 512, kNullable);
        for (auto const& [name, picture] :
             {std::pair{"gone", ""}, {"Ann", large.c_str()}, {"Bo", "tiny"}, {"Cy", ""}}) {
            // The blank record is set up anew for each row, so a picture from the row before does
            // not carry over to one without.
            source->SetBlank();
            source->get_Field("name")->put_Value(toValue_string(name));
            // An empty text means that the blob is never written, which leaves the field null.
            if (*picture)
                query_interface<I_FldBlob>(source->get_Field("picture"))->WriteData(picture, std::strlen(picture));
            source->AddRecord();
        }
        // Without the first record the serial numbers start at 2, so a copy that took them over
        // could be told from one that numbers afresh.
        source->DeleteRecord(1);
    }

    // The members are initialised in this order: the database must exist before the table is
    // created in it, and the constructor body then uses the text. The distinct ending shows
    // whether the last bytes of the long picture arrive.
    std::string const large = std::string(70'000, 'x') + "end";
    test::TestDatabase const database = test::TestDatabase::inMemory();
    smart_ptr<I_Table> source = database->CreateTable("Source");
};

TEST_F(CursorCopying, StoresMethodsAndBlobsAndNumbersTheRecordsAnew)
{
    auto const cursor = database.select("SELECT * FROM Source");
    // This export has already stepped the cursor to its end. The copy below must still start with
    // the first record.
    String const before = CursorToJSON(cursor);
    auto const copy = CopyCursorToNewTable(cursor, database.sql, "Copy", kStorage, true);

    EXPECT_EQ(CursorToJSON(database.select("SELECT serial, name, loud FROM Copy")),
              "{\r\n\t\r\n\t\"fields\": [\"serial\",\"name\",\"loud\"],\r\n\t\"records\": [\r\n"
              "\t\t[1,\"Ann\",\"Ann!\"],\r\n\t\t[2,\"Bo\",\"Bo!\"],\r\n\t\t[3,\"Cy\",\"Cy!\"]\r\n\t]\r\n}");
    uint32_t recID = 0;
    for (std::string const& picture : {large, std::string("tiny"), std::string()}) {
        ASSERT_TRUE(copy->put_RecID(++recID));
        // The null picture of the last record arrives as an empty blob that is not null.
        EXPECT_FALSE(copy->get_Field("picture")->get_IsNull());
        EXPECT_TRUE(blob_of(copy->get_Field("picture")) == picture) << recID;
    }
    EXPECT_FALSE(copy->get_Field("loud")->get_IsMethod());
    EXPECT_FALSE(copy->get_Field("name")->get_IsNullable());
    EXPECT_EQ(copy->get_Field("name")->get_MaxLength(), 30u);

    // Copying must not leave forced reading switched on in the source table, which outlives the
    // copy.
    EXPECT_FALSE(cursor->get_Table()->get_ForceRead());
    EXPECT_TRUE(CursorToJSON(database.select("SELECT * FROM Source")) == before);
}

TEST_F(CursorCopying, TheStructureAloneLeavesTheSourcesMethodInPlace)
{
    auto const copy = database->CreateTable("Direct");
    CopyFieldStructure(source, copy);
    EXPECT_FALSE(copy->get_Field("loud")->get_IsMethod());
    // The copied field loses its method, but the source must keep the property that holds its
    // text; changing a shared property would break the source.
    EXPECT_TRUE(source->get_Field("loud")->get_Properties()->get_Property(u"METHOD_TEXT"));

    // With the last argument false only the fields are made, so the export has no "records" part.
    auto const empty =
        CopyCursorToNewTable(database.select("SELECT name, loud FROM Source"), database.sql, "Empty", kStorage, false);
    EXPECT_EQ(CursorToJSON(database.select("SELECT * FROM Empty")),
              "{\r\n\t\r\n\t\"fields\": [\"name\",\"loud\"]\r\n}");
    EXPECT_EQ(empty, database->get_Table("Empty"));

    // A null cursor or a null SQL interface gives null instead of an exception.
    EXPECT_FALSE(CopyCursorToNewTable(nullptr, database.sql, "None", kStorage, true));
    EXPECT_FALSE(CopyCursorToNewTable(database.select("SELECT * FROM Source"), nullptr, "None", kStorage, true));
}

TEST_F(CursorCopying, EveryKindOfFieldArrivesAndIsExportedInItsForm)
{
    auto const kinds = database->CreateTable("Kinds");
    auto const colours = CreateEnumType(database.database, "Colour", new ArrayOfStrings{"red", "green"}, 255);
    // One field per kind, paired with the value to store. The fields are created while the list is
    // built, so their order here is also the order of the exported cells.
    std::pair<smart_ptr<I_Field>, smart_ptr<I_Value>> const cells[] = {
        {CreateNumericField(kinds, "boolean", TypeCode::kBoolean), toValue_bool(true)},
        {CreateDoubleField(kinds, "double", kNullable, "", 4, 1), toValue_double(-1.5)},
        {CreateMoneyField(kinds, "money"), toValue_long(3)},
        {CreateEnumField(kinds, "enum", colours), toValue_string("green")},
        {CreateTextField(kinds, "text", 512), toValue_string("a\"b")},
        {CreateNumericField(kinds, "json", TypeCode::kJSON), toValue_string("{\"k\":1}")},
        {CreateArrayField(kinds, "array", TypeCode::kLong, 2), JSON2Array("[1,2]", false)},
        {CreateVariantField(kinds, "variant"), toValue_long(7)},
        {CreateObjectPtr(kinds, "pointer", source, EOnDeletion::kSetNull, kNullable), toValue_ulong(2)},
        {CreateVarBinaryField(kinds, "null", 4, kNullable), nullptr},
    };
    // A blob takes its bytes through its own interface and not through put_Value, so it stands
    // outside the list. FB FF appears in the export as the Base64 text "+/8=".
    auto const blob = query_interface<I_FldBlob>(CreateBLOBField(kinds, "blob", 512));
    for (auto const& [field, value] : cells)
        field->put_Value(value);
    blob->WriteData("\xFB\xFF", 2);
    kinds->AddRecord();

    CopyCursorToNewTable(database.select("SELECT * FROM Kinds"), database.sql, "Copy", kStorage, true);
    EXPECT_THAT(std::string(CursorToJSON(database.select("SELECT * FROM Copy")).bytes()),
                testing::HasSubstr(R"([true,-1.5,3.0000,"green","a\"b",{"k":1},[1,2],7,2,null,"+/8="])"));
}

TEST_F(CursorCopying, ARecordThatCannotBeAddedKeepsTheEarlierOnesAndEndsForcedReading)
{
    // hex(zeroblob(50)) is a text of 100 digits, too long for the copied name field, which holds
    // 30. The first two records are added before the third fails, and they stay.
    database.execute("UPDATE Source SET name = hex(zeroblob(50)) WHERE name = 'Cy'");
    auto const cursor = database.select("SELECT name FROM Source");

    EXPECT_THROW(CopyCursorToNewTable(cursor, database.sql, "Copy", kStorage, true), xException);
    EXPECT_EQ(database->get_Table("Copy")->get_RecordCount(), 2u);
    // Forced reading must also end when an exception leaves the copying.
    EXPECT_FALSE(cursor->get_Table()->get_ForceRead());
}

TEST_F(CursorCopying, AFieldThatCannotBeMadeDropsTheHalfMadeTable)
{
    // Two columns share the name "twice", so creating the second field fails while the table
    // already exists. It must be gone afterwards, unlike in the test above, where the failure came
    // with the records.
    auto const cursor = database.select("SELECT serial, name AS twice, loud AS twice FROM Source");
    EXPECT_THROW(CopyCursorToNewTable(cursor, database.sql, "Copy", kStorage, true), xException);
    EXPECT_FALSE(database->get_Table("Copy"));
}

} // namespace
} // namespace xeb::wsql
