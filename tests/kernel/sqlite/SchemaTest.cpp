/*
 * Tests changes to the schema, made through the interfaces and through plain SQL on the same
 * database. Objects already handed out must follow a rename, and must throw once what they stand
 * for is dropped. Several changes need more than SQLite's ALTER TABLE offers, so the tests check
 * that constraints, triggers, views, indexes and rows come through untouched, and that a refused
 * change leaves both schema and rows as they were.
 */
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"

namespace xeb {
namespace {

using test::TestDatabase;

// Includes the SQL text of each object, so comparing two results also reveals a changed
// definition.
constexpr char kWholeSchema[] = "SELECT * FROM sqlite_master ORDER BY name";

TEST(Schema, ObjectsKeepTheirIdentityThroughSqlAndThrowOnceDropped)
{
    auto const db = TestDatabase::inMemory();
    auto const table = db->CreateTable("t");
    auto const notes = table->CreateKeyValue("notes", 0);
    db.execute("ALTER TABLE t ADD COLUMN a; ALTER TABLE t ADD COLUMN b; INSERT INTO t VALUES (1, 2)");
    auto const a = table->get_Field("a");
    auto const b = table->get_Field("b");

    // The objects fetched above were looked up under the old names and are not fetched again; they
    // must notice these changes by themselves.
    db.execute("ALTER TABLE t RENAME TO u; ALTER TABLE u RENAME b TO c; ALTER TABLE u DROP a");
    EXPECT_EQ(db->get_Table("u"), table);
    EXPECT_EQ(table->get_KeyValue(1), notes);
    // A field's ID is not its position: with a gone, this field is the first one but keeps ID 2.
    EXPECT_EQ(table->get_FieldByID(2), b);
    EXPECT_EQ(b->get_Name(), "c");
    EXPECT_THROW(a->get_Name(), xFieldError);

    // This drops the last field. SQLite knows no table without columns, yet the interface counts
    // zero fields and the record survives.
    table->DropField(b);
    EXPECT_EQ(table->get_FieldCount(), 0);
    EXPECT_EQ(table->get_RecordCount(), 1u);

    int32_t const id = table->get_ID();
    // The name u is in use again as soon as the script ends, so only a new ID tells the two tables
    // apart. The old object must throw and not turn to its namesake.
    db.execute("DROP TABLE u; CREATE TABLE u (c)");
    EXPECT_NE(db->get_Table("u")->get_ID(), id);
    EXPECT_THROW(table->FirstRecord(), xTableError);
    EXPECT_FALSE(notes->get_Exists());
    EXPECT_EQ(db.rows("SELECT name FROM sqlite_master ORDER BY 1"), "__w_catalogue;u");
}

TEST(Schema, ANameFullOfQuotesIsOnlyAName)
{
    // Holds each character that ends a quoted name or text in SQLite, then a statement and two
    // openings of comments. Quoted wrongly anywhere, it would break the SQL or drop the table
    // victim.
    String const name = "a\"b'c`]); DROP TABLE victim; -- \n/*";
    auto const db =
        TestDatabase::inMemory("CREATE TABLE victim (id INTEGER PRIMARY KEY); INSERT INTO victim VALUES (1)");
    auto const table = db->CreateTable(name);
    auto const text = CreateTextField(table, name, 0, FieldFlags::kIndexed);
    CreateObjectPtr(table, name + "2", db->get_Table("victim"), EOnDeletion::kCascade, FieldFlags::kNullable, name);
    text->put_DefaultValue(toValue_text(name));
    text->put_IsUnique(true);
    // The table and the field are renamed while the indexes are off, so switching them on again
    // must build them under the new names.
    table->put_IndexChanges(false);
    table->CreateKeyValue(name, 0)->Insert(name, toValue_text(name));
    table->AddRecord();
    uint32_t const pair[] = {1, 1};
    db->get_Link(name)->LinkRecords(pair);
    table->put_Name(name + name);
    text->put_Name("'" + name);
    table->put_IndexChanges(true);

    EXPECT_EQ(test::records_of(*table), std::string(name.bytes()) + ",1");
    EXPECT_TRUE(table->Diagnose(nullptr, EVerboseLevel::kNone));
    table->DropField(text);
    db->DropTable(table);
    EXPECT_EQ(db.rows("SELECT * FROM victim"), "1");
    // Table names are compared without regard to case, so VICTIM is taken; the empty name and that
    // of the catalogue are refused too.
    for (String const& barred : {String(), String("__w_catalogue"), String("VICTIM")})
        EXPECT_THROW(db->CreateTable(barred), xTableError);
    // The explicit length keeps the zero character in the name; read as a C string, it would end
    // after the a and create a table of that name.
    EXPECT_THROW(db->CreateTable(String(u"a\0b", 3)), wsql::xSyntaxOrAccessSQLError);
}

TEST(Schema, ARebuildKeepsEverythingThatItDoesNotChange)
{
    // The definition is full of traps for anything that edits it as text: a comma and a
    // parenthesis in a comment, a comma in a default, a column quoted like a string, a check that
    // names its own table and a reference to itself. The script ends with BEGIN, so both changes
    // below run inside an open transaction, where SQLite ignores a switch of foreign key
    // enforcement.
    auto const db = TestDatabase::inMemory(R"(
        CREATE TABLE [t] (
            id INTEGER PRIMARY KEY AUTOINCREMENT, -- a comment, with (a comma
            name TEXT CONSTRAINT named NOT NULL ON CONFLICT FAIL COLLATE NOCASE DEFAULT 'a,b' CHECK (t.name <> ''),
            'size' DECIMAL(10, 2) NULL DEFAULT -1,
            boss REFERENCES t ON DELETE SET NULL NOT DEFERRABLE DEFAULT NULL,
            twice GENERATED ALWAYS AS (size * 2) STORED,
            UNIQUE (name, size) CONSTRAINT small CHECK (size < 100));
        CREATE TABLE child (parent REFERENCES t (id) ON DELETE CASCADE);
        CREATE TABLE log (name);
        CREATE INDEX big ON t (size DESC) WHERE size > 10;
        CREATE VIEW v AS SELECT id, name, twice FROM t;
        CREATE TRIGGER note AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.name); END;
        INSERT INTO t (id, name, size) VALUES (3, 'x', 1), (9, 'y', 2);
        DELETE FROM t WHERE id = 9;
        INSERT INTO child (rowid, parent) VALUES (7, 3);
        BEGIN)");
    // If the rebuild dropped the old table with enforcement on, the implied deletion of its rows
    // would cascade to child; row 7 must survive.
    db->get_Table("t")->get_Field("size")->put_IsNullable(false);
    db->get_Table("child")->get_Field(1)->put_IsNullable(false);
    db.execute("COMMIT; INSERT INTO t DEFAULT VALUES");

    // The new record gets id 10 because AUTOINCREMENT remembers the deleted 9, name 'a,b' and size
    // -1 by default, and twice as -2. That 'X' finds x shows that NOCASE is kept.
    EXPECT_EQ(db.rows("SELECT * FROM v WHERE name IN ('X', 'A,B') ORDER BY id"), "3,x,2;10,a,b,-2");
    EXPECT_EQ(db.rows("SELECT rowid, parent FROM child"), "7,3");
    // Copying the rows must not fire the insert trigger, or x would be logged again.
    EXPECT_EQ(db.rows("SELECT * FROM log"), "x;y;a,b");
    EXPECT_EQ(db->get_IndexCount(), 2u);
    EXPECT_EQ(db->get_Table("t")->get_Link(1)->get_OnDeletion(), EOnDeletion::kSetNull);
    // In turn these break the check on name, the unique pair (x equals X under NOCASE), the check
    // size < 100, the new NOT NULL on size and the old one on name.
    for (char const* values : {"'', 1", "'X', 1", "'z', 100", "'z', NULL", "NULL, 1"})
        EXPECT_THROW(db.execute(std::string("INSERT INTO t (name, size) VALUES (") + values + ")"), xConstraintError)
            << values;
    db.execute("DELETE FROM t");
    EXPECT_EQ(db.rows("SELECT * FROM child"), "");
}

TEST(Schema, AFailedChangeLeavesTheDatabaseAsItWas)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a VarChar(9), b NOT NULL ON CONFLICT IGNORE, c UNIQUE);"
                                           "CREATE VIEW v AS SELECT c FROM t; CREATE TABLE child (c REFERENCES t (c));"
                                           "INSERT INTO t VALUES (NULL, 1, 1), ('longer', 1, 2)");
    std::string const before = db.rows(kWholeSchema);
    auto const table = db->get_Table("t");
    auto const a = table->get_Field("a");

    // Each call fails for its own reason: a holds a NULL; 'longer' has 6 characters; a is no
    // computed field; B differs from b only in case; b holds 1 twice; child refers to c, which
    // must stay unique; and the view reads c.
    EXPECT_THROW(a->put_IsNullable(false), xConstraintError);
    EXPECT_THROW(a->put_MaxLength(5), xFieldError);
    EXPECT_THROW(a->put_MethodText("b"), xFieldError);
    EXPECT_THROW(a->put_Name("B"), xFieldError);
    EXPECT_THROW(table->get_Field("b")->put_IsUnique(true), xConstraintError);
    EXPECT_THROW(table->get_Field("c")->put_IsUnique(false), xIndexError);
    EXPECT_THROW(table->DropField(table->get_Field("c")), wsql::xSyntaxOrAccessSQLError);
    // A field that is not nullable gives existing records the same start value, so with two
    // records it cannot be unique.
    EXPECT_THROW(CreateNumericField(table, "d", TypeCode::kLong, FieldFlags::kUnique), xConstraintError);
    EXPECT_THROW(CreateTextField(table, "d", 0, FieldFlags::kNone, "nowhere + 1"), wsql::xSyntaxOrAccessSQLError);
    EXPECT_THROW(db->DropTable(TestDatabase::inMemory("CREATE TABLE t (a)")->get_Table("t")), xTableError);

    EXPECT_EQ(db.rows(kWholeSchema), before);
    EXPECT_EQ(test::records_of(*table), "NULL,1,1;longer,1,2");
    EXPECT_EQ(a->get_MaxLength(), 9u);
    EXPECT_EQ(db->get_LinkCount(), 1u);
}

TEST(Schema, FieldsChangeForReal)
{
    auto const db =
        TestDatabase::inMemory("CREATE TABLE t (a VarChar(2) UNIQUE); INSERT INTO t (rowid, a) VALUES (4, 'x')");
    auto const table = db->get_Table("t");
    auto const a = table->get_Field("a");
    // Lent while the field still takes only 2 characters, and used after the limit is raised to
    // 20.
    auto const lent = a->get_Value(EValueAccess::kForAdd);
    CreateNumericField(table, "required", TypeCode::kLong);
    // Added to a table that already has a record, the serial field shows that record's rowid, 4,
    // and goes on with 5 and 6.
    auto const id = CreateNumericField(table, "id", TypeCode::kSerial64);
    auto const method = CreateTextField(table, "method", 0, FieldFlags::kNone, "a || 1");
    EXPECT_TRUE(id->get_Identity());
    EXPECT_EQ(id->get_Type(), TypeCode::kSerial64);
    EXPECT_FALSE(id->put_MaxLength(3));

    a->put_IsUnique(false);
    EXPECT_FALSE(a->get_IsIndexed());
    EXPECT_TRUE(a->put_MaxLength(20));
    lent->put_String("a longer text");
    table->AddRecord();
    table->AddRecord();
    method->put_MethodText("length(a)");
    EXPECT_EQ(test::text_of(method), "13");
    // The old record gets 0 for the required field, and its method now gives length('x') = 1 where
    // "a || 1" would have given x1.
    EXPECT_EQ(test::records_of(*table), "x,0,4,1;a longer text,0,5,13;a longer text,0,6,13");
}

TEST(Schema, IndexesRestWhileChangesAreOff)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a, b, c UNIQUE); CREATE INDEX some ON t (b) WHERE b > 1");
    auto const table = db->get_Table("t");
    auto const a = table->get_Field("a");
    a->put_IsIndexed(true);
    EXPECT_EQ(db->get_IndexCount(), 3u);

    table->put_IndexChanges(false);
    // Only the index behind the UNIQUE constraint on c remains, since it is part of the table's
    // definition.
    EXPECT_EQ(db->get_IndexCount(), 1u);
    EXPECT_FALSE(a->get_IsIndexed());
    db.execute("INSERT INTO t VALUES (1, 2, 3); ALTER TABLE t RENAME b TO d");
    table->put_IndexChanges(true);
    EXPECT_TRUE(a->get_IsIndexed());
    // INDEXED BY makes the query fail if the index is missing or cannot be used. The partial index
    // is therefore back, now on the renamed column and holding the row inserted in the meantime.
    EXPECT_EQ(db.rows("SELECT d FROM t INDEXED BY some WHERE d > 1"), "2");

    a->put_IsIndexed(false);
    // Dropping the field takes the index on it along; the one for c is left.
    table->DropField(table->get_Field("d"));
    EXPECT_EQ(db->get_IndexCount(), 1u);
}

} // namespace
} // namespace xeb
