/*
 * Checks the factories that add fields to a table and the helpers that copy or collect field
 * values. Each test gets a fresh database in memory with one empty table, "T", and reads back from
 * it what the factories made. The later tests cover refused enum types, blobs whose field has been
 * dropped, and the gaps that collectors leave for blobs.
 */
#include "XEB/publ/Services/FieldCopying.h"
#include "XEB/publ/Services/FieldFactories.h"

#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Properties/I_PropertyContainer.h"
#include "XEB/publ/Properties/NamedProperties.h"
#include "XEB/publ/Values/EnumTypes.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"

namespace xeb {
namespace {

constexpr uint16_t kNullable = FieldFlags::kNullable;

class Fields : public testing::Test {
protected:
    // The largest item number decides which field CreateEnumField makes: 255 leads to type 33 and
    // 65535 to type 34, while 1000 is refused.
    smart_ptr<I_Type_Enumerated> enumType(String const& name, uint16_t maxItem) const
    {
        return CreateEnumType(database.database, name, new ArrayOfStrings{"red", "green"}, maxItem);
    }

    // Has to be declared before the table, whose initialiser uses it; members are initialised in
    // order of declaration.
    test::TestDatabase const database = test::TestDatabase::inMemory();
    smart_ptr<I_Table> table = database->CreateTable("T");
};

// Gives -1 both when the field has no properties at all and when it lacks this one, so a stored -1
// could not be told apart from a missing property.
int32_t number(smart_ptr<I_Field> const& field, char16_t const* property)
{
    auto const properties = field->get_Properties();
    auto const found = properties ? properties->get_Property(property) : nullptr;
    return found ? found->get_Long() : -1;
}

TEST_F(Fields, EachFactoryMakesItsKindWithItsParameters)
{
    auto const target = database->CreateTable("Target");
    CreateNumericField(target, "id", TypeCode::kSerial32);

    // The fields are created while this list is initialised, from top to bottom and, all in the
    // same table. The number beside each is what its get_Type() must return.
    std::pair<smart_ptr<I_Field>, uint32_t> const made[] = {
        {CreateNumericField(table, "short", TypeCode::kShort, kNullable), 4},
        {CreateFloatField(table, "float", kNullable), 12},
        {CreateDoubleField(table, "double", kNullable, "", 9, 2), 13},
        {CreateStringField(table, "string", 7, kNullable), 19},
        {CreateVarCharField(table, "varchar", 300, kNullable), 20},
        {CreateVarBinaryField(table, "varbinary", 16, kNullable), 22},
        {CreateBLOBField(table, "blob", 512, kNullable), 23},
        {CreateTextField(table, "text", 512, kNullable), 24},
        {CreatePictureField(table, "picture", 512, kNullable), 25},
        {CreateObjectPtr(table, "pointer", target, EOnDeletion::kCascade, kNullable, "ToTarget"), 30},
        {CreateEnumField(table, "enum8", enumType("Small", 255), kNullable), 33},
        {CreateEnumField(table, "enum16", enumType("Large", 65535), kNullable), 34},
        {CreateMoneyField(table, "money", kNullable), 37},
        {CreateVariantField(table, "variant", kNullable), 38},
        {CreateArrayField(table, "array", TypeCode::kLong, 3, kNullable), 39},
    };
    for (auto const& [field, type] : made) {
        EXPECT_EQ(field->get_Type(), type) << field->get_Name().bytes();
        EXPECT_TRUE(field->get_IsNullable() && !field->get_IsMethod()) << field->get_Name().bytes();
    }

    EXPECT_EQ(table->get_Field("string")->get_MaxLength(), 7u);
    EXPECT_EQ(table->get_Field("varchar")->get_MaxLength(), 300u);
    EXPECT_EQ(table->get_Field("varbinary")->get_MaxLength(), 16u);
    // The 9 and the 2 passed to CreateDoubleField come back as precision and scale.
    EXPECT_EQ(number(table->get_Field("double"), Prop_Precision::kName), 9);
    EXPECT_EQ(number(table->get_Field("double"), Prop_Scale::kName), 2);
    EXPECT_EQ(number(table->get_Field("array"), Prop_ArrayItemType::kName), 8);
    EXPECT_EQ(number(table->get_Field("array"), Prop_ArrayItemCount::kName), 3);
    // CreateObjectPtr adds a link to the table besides the field, under the name given last, and
    // the deletion rule is kept there.
    EXPECT_EQ(table->get_Link("ToTarget")->get_OnDeletion(), EOnDeletion::kCascade);
}

TEST_F(Fields, AMethodMakesAComputedField)
{
    // Comes first because the methods below refer to "n".
    CreateNumericField(table, "n", TypeCode::kLong);
    for (auto const& field : {
             CreateNumericField(table, "long", TypeCode::kLong, kNullable, "n * 2"),
             CreateMoneyField(table, "money", kNullable, "n * 2"),
             CreateFloatField(table, "float", kNullable, "n * 2"),
             CreateStringField(table, "string", 20, kNullable, "n * 2"),
             CreateTextField(table, "text", 512, kNullable, "n * 2"),
         })
        EXPECT_EQ(field->get_MethodText(), "n * 2") << field->get_Name().bytes();
}

TEST_F(Fields, AnEnumFieldNeedsATypeOfEightOrSixteenBits)
{
    // A largest item of 1000 matches neither width. The field is refused before it reaches the
    // table, whose count therefore stays 0.
    auto const type = enumType("Odd", 1000);
    EXPECT_EQ(test::thrown_code<xFeatureError>([&] { CreateEnumField(table, "e", type); }), 40960u);
    EXPECT_EQ(table->get_FieldCount(), 0);
}

TEST_F(Fields, ABlobThatCannotBeReadIsPassedOverButOneThatCannotBeWrittenThrows)
{
    auto const kept = CreateBLOBField(table, "kept", 512, kNullable);
    auto const dropped = CreateBLOBField(table, "dropped", 512, kNullable);
    // The smart pointer keeps the field object alive after the drop, but its blob can no longer be
    // read or written.
    table->DropField(dropped);
    query_interface<I_FldBlob>(kept)->WriteData("abc", 3);

    // The source comes before the target. Reading from the dropped field fails quietly and leaves
    // the three bytes of the target alone; the reverse call below has nowhere to write and throws.
    Clone_Current_Value(TypeCode::kBLOB, dropped, kept);
    EXPECT_EQ(query_interface<I_FldBlob>(kept)->get_DataSize(), 3u);
    EXPECT_THROW(Clone_Current_Value(TypeCode::kBLOB, kept, dropped), xException);
}

TEST_F(Fields, CollectorsLeaveOutBlobsAndPicturesButNotTexts)
{
    // With no fields or no values the collectors return null and not an empty array, so callers
    // have to check before they use the result.
    EXPECT_FALSE(GetNotBLOBValues(table));
    EXPECT_FALSE(GetSerializables(make_smart<ArrayOfValues>()));

    CreateTextField(table, "text", 512);
    CreateBLOBField(table, "blob", 512);
    // A computed field counts as an ordinary value. It stands between the blob and the picture, so
    // that values and gaps alternate.
    CreateStringField(table, "computed", 20, kNullable, "'x'");
    CreatePictureField(table, "picture", 512);
    table->get_Field("text")->put_Value(toValue_string("words"));

    auto const values = GetNotBLOBValues(table);
    auto const serializables = GetSerializables(values);
    // Each field keeps its slot, so an index in either array is also the index of the field in the
    // table. The blob at 1 and the picture at 3 leave null entries; the text at 0 and the computed
    // string at 2 are filled.
    ASSERT_EQ(values->get_Count(), 4u);
    ASSERT_EQ(serializables->get_Count(), 4u);
    for (uint32_t index = 0; index < 4; ++index) {
        EXPECT_EQ(bool((*values)[index]), index % 2 == 0) << index;
        // The second array follows the first slot by slot, gaps included.
        EXPECT_EQ((*serializables)[index], query_interface<I_Serializable>((*values)[index])) << index;
    }
    // The text field's value is its content, unlike that of a blob, which is left out.
    EXPECT_EQ((*values)[0]->get_String(), "words");
}

} // namespace
} // namespace xeb
