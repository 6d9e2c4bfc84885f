/*
 * Tests tables and fields as a program uses them: values are set on fields, AddRecord or
 * UpdateRecord writes them, and moving to a record loads it into the same fields. What was written
 * is compared with what plain SQL sees, and the other way round. Further tests cover navigation,
 * sets of records, stored hints, the range of each field type, how a type is derived from a
 * declaration, and defaults.
 */
#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/TemporaryFolder.h"

namespace xeb {
namespace {

using test::items_of;
using test::set_of;
using test::TestDatabase;
using test::text_of;
using namespace TypeCode;

TEST(Table, RecordsGoBothWaysBetweenFieldsAndSql)
{
    auto const db = TestDatabase::inMemory();
    auto const table = db->CreateTable("people");
    EXPECT_EQ(table->get_FieldCount(), 0);
    auto const id = CreateNumericField(table, "id", kSerial32);
    auto const name = CreateStringField(table, "name", 5);
    auto const loud = CreateVarCharField(table, "loud", 5, FieldFlags::kNone, "upper(name)");

    // A value that is lent once serves for every record.
    auto const lent = name->get_Value(EValueAccess::kForAdd);
    // Added as text, "007" must keep its zeros and not turn into the number 7.
    for (char const* text : {"007", "bob"}) {
        lent->put_String(text);
        table->AddRecord();
    }
    // After AddRecord the new record is the current one, so the serial number and the computed
    // field can be read at once.
    EXPECT_EQ(text_of(id) + text_of(loud), "2BOB");
    db.execute("INSERT INTO people (name) VALUES ('eve')");
    // The current record was 2, so moving on finds record 3, which was inserted by SQL.
    ASSERT_TRUE(table->NextRecord());
    EXPECT_FALSE(name->get_IsDirty());
    // The value was lent for adding, yet changing it now also reaches the update of the current
    // record.
    lent->put_String("amy");
    table->UpdateRecord();
    EXPECT_EQ(db.rows("SELECT * FROM people"), "1,007,007;2,bob,BOB;3,amy,AMY");

    // Setting 12 characters on the lent value goes through; the limit of 5 is checked only when
    // the record is written.
    lent->put_String("far too long");
    EXPECT_THROW(table->UpdateRecord(), xFieldError);
    EXPECT_THROW(loud->put_Value(lent), xFieldError);
    name->put_IsNull(true);
    EXPECT_THROW(table->AddRecord(), xConstraintError);
    EXPECT_EQ(table->get_RecordCount(), 3u);
}

TEST(Table, NavigationFollowsTheRecIDs)
{
    auto const db =
        TestDatabase::inMemory("CREATE TABLE t (a); INSERT INTO t (rowid, a) VALUES (2, 'x'), (5, 'y'), (9, 'z')");
    auto const table = db->get_Table("T");
    // A table just looked up has no current record, which RecID 0 stands for, so there is nothing
    // to delete.
    EXPECT_EQ(table->get_RecID(), 0u);
    EXPECT_THROW(table->DeleteRecord(), xTableError);
    EXPECT_EQ(items_of(table->SelectAllRecords()), (std::vector{2u, 5u, 9u}));

    ASSERT_TRUE(table->LastRecord());
    EXPECT_FALSE(table->NextRecord());
    EXPECT_TRUE(table->get_EOF());
    int64_t const last = table->get_OID();
    EXPECT_FALSE(table->put_RecID(3));
    EXPECT_TRUE(table->put_RecID(5));
    EXPECT_FALSE(table->get_EOF());
    // Deleting the current record moves to the next one, from 5 to 9.
    table->DeleteRecord();
    EXPECT_EQ(table->get_RecID(), 9u);
    EXPECT_THROW(table->UpdateRecord(5), xTableError);
    EXPECT_TRUE(table->PrevRecord());
    EXPECT_FALSE(table->PrevRecord());
    EXPECT_TRUE(table->get_BOF());
    // An OID is not the same number as the RecID: 9 finds nothing here, while the OID read above
    // leads back to its record.
    EXPECT_FALSE(table->put_OID(9));
    EXPECT_TRUE(table->put_OID(last));

    // This is the largest value of a 32-bit RecID. SQLite would go on with the next rowid, so
    // AddRecord has to refuse, and the count stays at 3 records: 2, 9 and this one.
    db.execute("INSERT INTO t (rowid) VALUES (4294967295)");
    EXPECT_THROW(table->AddRecord(), xTableError);
    EXPECT_EQ(table->get_RecordCount(), 3u);
    table->Truncate();
    EXPECT_FALSE(table->FirstRecord());
    EXPECT_TRUE(items_of(table->SelectAllRecords()).empty());
    // Numbering starts again at 1 once the table is empty.
    EXPECT_EQ(table->AddRecord(), 1u);
}

TEST(Table, ASelectionMeansExactlyItsRecords)
{
    auto const db =
        TestDatabase::inMemory("CREATE TABLE t (a Long, b Long); INSERT INTO t VALUES (1, 1), (2, 2), (3, 3), (4, 4)");
    auto const table = db->get_Table("t");
    auto const update = [&](int32_t value, smart_ptr<I_RowSet> const& selection) {
        table->get_Field("b")->put_Value(toValue_long(value));
        table->UpdateAllRecords(selection);
    };
    // No set at all means every record, whereas the empty sets below mean none. Mixing up the two
    // would overwrite or delete the whole table.
    update(0, nullptr);
    // There is no record 99, and it is passed over without an error.
    update(7, set_of({4, 2, 99}));
    update(8, set_of({}));
    table->DeleteAllRecords(set_of({}));
    table->DeleteAllRecords(set_of({3}));
    EXPECT_EQ(test::records_of(*table), "1,0;2,7;4,7");
    table->DeleteAllRecords();
    EXPECT_EQ(table->get_RecordCount(), 0u);
    EXPECT_EQ(table->get_RecID(), 0u);
}

TEST(Table, KeepsItsHintsAndTheFileKeepsThoseOfItsDesign)
{
    // Declared before the database, so that the folder is destroyed after it. A file is needed
    // because the hints are read again after closing and reopening.
    test::TemporaryFolder const folder;
    auto const db = TestDatabase::create(folder / "db", "CREATE TABLE t (a Long, b Long)");
    {
        auto const table = db->get_Table("t");
        EXPECT_FALSE(table->get_ForceRead());
        EXPECT_EQ(table->get_MaxRecordCount(), 0u);
        EXPECT_EQ(table->get_RecordBufferSize(), 0u);
        EXPECT_FALSE(table->get_Field("a")->get_IndexHashed());
        table->put_ForceRead(true);
        table->put_MaxRecordCount(UINT32_MAX);
        table->put_RecordBufferSize(4096);
        table->get_Field("a")->put_IndexHashed(true);
    }
    // A rebuild of the table keeps them.
    db->get_Table("t")->get_Field("b")->put_IsNullable(false);
    db->get_Table("t")->get_Field("a")->put_Name("renamed");
    // Every look-up of the table sees the same hints.
    auto const again = db->get_Table("t");
    EXPECT_TRUE(again->get_ForceRead());
    EXPECT_EQ(again->get_MaxRecordCount(), UINT32_MAX);
    EXPECT_EQ(again->get_RecordBufferSize(), 4096u);
    EXPECT_TRUE(again->get_Field("renamed")->get_IndexHashed());

    db->Close();
    // Only the record limit and the hashed index are checked after reopening.
    db->Open();
    auto const reopened = db->get_Table("t");
    EXPECT_EQ(reopened->get_MaxRecordCount(), UINT32_MAX);
    EXPECT_TRUE(reopened->get_Field("renamed")->get_IndexHashed());
}

TEST(Field, EveryTypeKeepsItsValuesAndRefusesWhatItWouldAlter)
{
    struct Case {
        uint32_t type;
        char const* text;
        char const* unfit;
    };
    auto const db = TestDatabase::inMemory();
    auto const table = db->CreateTable("t");
    // Each text is in the form in which the field shows it, such as four decimals for money or day
    // first for dates, so that it can be compared unchanged. Unfit values lie just out of range,
    // have the wrong sign or are not of the type at all; nullptr marks the types for which no
    // refusal is tested.
    for (auto const [type, text, unfit] : {
             Case{kBoolean, "1", "2"},
             {kByte, "255", "256"},
             {kShort, "-32768", "1.5"},
             {kUShort, "65535", "-1"},
             {kMedium, "-5", "5x"},
             {kUMedium, "5", ""},
             {kLong, "-2147483648", "2147483648"},
             {kULong, "4294967295", "-1"},
             {kLLong, "-9223372036854775808", "9223372036854775808"},
             {kULLong, "18446744073709551615", "-1"},
             {kFloat, "0.5", "1e100"},
             {kDouble, "0.25", "much"},
             {kMoney, "12.3400", "1e30"},
             {kRecID, "7", "-7"},
             {kOID, "7", "-7"},
             {kObjectPtr, "7", "-7"},
             {kDate, "29/02/2024", "never"},
             {kTime, "23:59:58:001", "noon"},
             {kDateTime, "29/02/2024 01:02:03:004", "then"},
             {kString, "007", nullptr},
             {kVarChar, "1e3", nullptr},
             {kText, "", nullptr},
             {kJSON, "1.0", nullptr},
             {kFixedBinary, "ab", nullptr},
             {kVarBinary, "", nullptr},
             {kBLOB, "bytes", nullptr},
             {kPicture, "bytes", nullptr},
             {kJSONB, "bytes", nullptr},
         }) {
        SCOPED_TRACE(type);
        // The table grows by one field per case. They must be nullable, because each later
        // AddRecord leaves the earlier fields blank.
        auto const field = table->CreateField(String("f") << type, type, FieldFlags::kNullable);
        field->put_Value(toValue_text(text));
        if (unfit) {
            // The refused value must not disturb the one set before, which is what AddRecord then
            // stores.
            EXPECT_THROW(field->put_Value(toValue_text(unfit)), xValueError);
        }
        uint32_t const recID = table->AddRecord();
        // Blanking the fields first makes sure that the text compared below is read from the
        // database and is not left over from put_Value.
        table->SetBlank();
        EXPECT_TRUE(field->get_IsNull());
        table->put_RecID(recID);
        EXPECT_EQ(field->get_Type(), type);
        EXPECT_EQ(text_of(field), text);
    }
    for (uint32_t const type :
         {kEmpty, kEnum, kLDouble, kDecimal, kSound, kMovie, kObjectsPtr, kTimeStamp, kCompound, kUserDefined})
        EXPECT_THROW(table->CreateField("refused", type), xFeatureError) << type;
}

TEST(Field, TheTypeComesFromTheDeclaredNameElseFromTheAffinity)
{
    // A known name decides first, as Long does for a. The others follow their affinity: INT gives
    // a 64-bit integer, NUMERIC a double, no type at all a text. "String TEXT(5)" names the field
    // type and still has text affinity in SQLite, where String alone would be numeric and turn
    // '007' into 7.
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a Long, b String TEXT(5), c INT, d CHARACTER(20), "
                                           "e LONG VARCHAR, f DOUBLE PRECISION, g MEDIUMBLOB, h NUMERIC, i)");
    auto const table = db->get_Table("t");
    std::vector<uint32_t> types;
    for (I_Field const* const field : *table->get_Fields())
        types.push_back(field->get_Type());
    // LONG VARCHAR must not be taken for a Long, nor MEDIUMBLOB for a medium integer.
    EXPECT_EQ(types, (std::vector{kLong, kString, kLLong, kVarChar, kVarChar, kDouble, kBLOB, kDouble, kText}));
    EXPECT_EQ(table->get_Field("b")->get_MaxLength(), 5u);
    EXPECT_EQ(table->get_Field("d")->get_MaxLength(), 20u);
    EXPECT_EQ(table->get_Field("e")->get_MaxLength(), 0u);
}

TEST(Field, ArraysVariantsAndBlobsComeBackWhole)
{
    auto const db = TestDatabase::inMemory();
    auto const table = db->CreateTable("t");
    auto const array = CreateArrayField(table, "array", kShort, 2, FieldFlags::kNullable);
    auto const variant = CreateVariantField(table, "variant", FieldFlags::kNullable);
    auto const blob = query_interface<I_FldBlob>(CreateBLOBField(table, "blob", 256));

    smart_ptr<I_Value> const items = CreateValueArray(false);
    auto const filler = query_interface<I_ValueArray>(items);
    // The items differ in type from the field's kShort on purpose; storing converts them, as the
    // check on the stored item type shows.
    filler->put_ItemsType(kLLong);
    filler->put_DimSize(2);
    // Items count from 1. The first is left unset and has to come back as NULL.
    filler->put_ValueAt(2, toValue_llong(-7));
    array->put_Value(items);
    variant->put_Value(toValue_date(2024, 2, 29));
    // Zero bytes throughout, so that any handling as a zero-terminated text would lose the
    // content.
    std::string const bytes(100000, '\0');
    blob->WriteData(bytes.data(), static_cast<uint32_t>(bytes.size()));
    table->AddRecord();

    auto const cursor = db.select("SELECT * FROM t");
    auto const valueOf = [&](char const* name) { return std::as_const(*cursor->get_Field(name)).get_Value(); };
    auto const stored = query_interface<I_ValueArray>(valueOf("array"));
    EXPECT_EQ(stored->get_ItemsType(), kShort);
    EXPECT_TRUE(stored->get_ValueAt(1)->get_IsNull());
    EXPECT_EQ(stored->get_ValueAt(2)->get_Long(), -7);
    EXPECT_EQ(query_interface<I_ValueVariant>(valueOf("variant"))->get_VariantValueType(), kDate);
    EXPECT_EQ(valueOf("blob")->get_Length(), bytes.size());

    // The field was created for 2 items; a third is refused when the record is written.
    filler->put_DimSize(3);
    array->put_Value(items);
    EXPECT_THROW(table->UpdateRecord(), xFieldError);
}

TEST(Field, DefaultsFillBlankRecords)
{
    // SQLite takes the bare word plain as a string default and evaluates the one in parentheses to
    // 42.
    auto const db = TestDatabase::inMemory(
        "CREATE TABLE t (a Long NOT NULL, b Text DEFAULT plain, c Long DEFAULT (6 * 7), d Date)");
    auto const table = db->get_Table("t");
    auto const day = table->get_Field("d");
    EXPECT_FALSE(day->get_DefaultValue());
    day->put_DefaultValue(toValue_date(2000, 1, 2));
    EXPECT_EQ(day->get_DefaultExpression(), "'2000-01-02'");
    // AddRecord fills in 0 for a, which is required and has no default; the SQL insert below has
    // to supply a value for it. The defaults of the other fields apply in both ways.
    table->AddRecord();
    db.execute("INSERT INTO t (a) VALUES (1)");
    EXPECT_EQ(test::records_of(*table), "0,plain,42,02/01/2000;1,plain,42,02/01/2000");

    // The expression is well formed, so it is accepted and only reported as incorrect. The next
    // one would close the parenthesis and declare another column, and is refused with the table
    // unchanged.
    day->put_DefaultExpression("no_such_function()");
    EXPECT_FALSE(day->get_IsDefaultExpressionCorrect());
    EXPECT_THROW(day->put_DefaultExpression("1), extra DEFAULT (2"), wsql::xSQLParserError);
    EXPECT_EQ(table->get_FieldCount(), 4);
}

} // namespace
} // namespace xeb
