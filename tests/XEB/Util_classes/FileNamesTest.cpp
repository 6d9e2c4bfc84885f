/*
 * Checks how file names and paths are cut at dots and separators, and how the names of a
 * database's files are derived from one name. The derivation depends on extensions shared by the
 * whole process, so the last test sets them first and its later steps build on the earlier ones.
 */
#include "XEB/publ/Util_classes/FileNames.h"

#include "XEB/publ/Util_classes/DbFileNames.h"
#include "tests/XEB/support/Sibling.h"

namespace xeb {
namespace {

TEST(FileNames, ALeadingDotStartsNoExtension)
{
    struct Case {
        String name;
        char const* base;
        char const* afterFirstDot;
        char const* afterLastDot;
    };
    // In ".a.b" the leading dot makes the base the whole name, yet the last dot still yields "b".
    for (auto const& [name, base, afterFirstDot, afterLastDot] : {Case{"a.b.c", "a", "b.c", "c"},
                                                                  {"plain", "plain", "", ""},
                                                                  {".profile", ".profile", "", ""},
                                                                  {".a.b", ".a.b", "", "b"}}) {
        EXPECT_EQ(ExtractFileName(name), base);
        EXPECT_EQ(ExtractBaseFromFileName(name), base);
        EXPECT_EQ(ExtractExtFromFileName(name), afterFirstDot);
        EXPECT_EQ(ExtractFileExt(name), afterLastDot);
        EXPECT_EQ(HasExtension(name), *afterLastDot != '\0');
    }

    // Unlike the String form, the pointer form returns the whole name when there is no dot. The
    // base function then returns null and leaves the output untouched, which the preset text
    // shows.
    char output[8] = "kept";
    EXPECT_STREQ(ExtractExtFromFileName("plain"), "plain");
    EXPECT_STREQ(ExtractExtFromFileName("a.b.c"), "b.c");
    EXPECT_EQ(ExtractBaseFromFileName("plain", output), nullptr);
    EXPECT_STREQ(output, "kept");
    EXPECT_STREQ(ExtractBaseFromFileName("a.b.c", output), "a");
}

TEST(FileNames, PathsSplitAtEitherSeparator)
{
    struct Case {
        char const* path;
        char const* folder;
        char const* name;
        char const* base;
    };
    // The folder keeps its final separator, and a dot inside a folder name does not count as the
    // start of an extension.
    for (auto const& [path, folder, name, base] : {Case{"/a.x\\b/c.d.e", "/a.x\\b/", "c.d.e", "c"},
                                                   {"a/b\\c", "a/b\\", "c", "c"},
                                                   {"c.d", "", "c.d", "c"},
                                                   {"a/", "a/", "", ""}}) {
        char output[16];
        ExtractDirectoryFromPath(path, output);
        EXPECT_STREQ(output, folder);
        ExtractBaseNameFromFullPath(path, output);
        EXPECT_STREQ(output, base);
        EXPECT_STREQ(ExtractNameFromFullPath(path), name);
        EXPECT_EQ(String(ExtractNameFromFullPath(String(path).c_str())), name);
    }

    // Naming a separator replaces the usual ones, so the slash stays in the result.
    EXPECT_STREQ(ExtractNameFromFullPath("a:b/c", ':'), "b/c");
    EXPECT_EQ(ExtractNameFromFullPath(static_cast<char const*>(nullptr)), nullptr);
}

String DbFilesOf(String const& name)
{
    String description, data, blobs, index, temporary;
    MakeDbFileNames(name, &description, &data, &blobs, &index, &temporary);
    return description << ' ' << data << ' ' << blobs << ' ' << index << ' ' << temporary;
}

TEST(DbFileNames, ReplaceOnlyTheDescriptionExtension)
{
    // Clears what earlier tests may have set. A description extension matches in any case and is
    // rewritten as stored; an unknown one such as .txt is kept and the others are appended.
    SetDefaultExtensions();
    EXPECT_EQ(DbFilesOf("db.WDB"), "db.wdb db.dat db.blb db.ind db.tmp");
    EXPECT_EQ(DbFilesOf("db"), "db db.dat db.blb db.ind db.tmp");
    EXPECT_EQ(DbFilesOf("x.txt"), "x.txt x.txt.dat x.txt.blb x.txt.ind x.txt.tmp");

    // Null selects the default .blb, and "i" gains its dot.
    SetExtensions("é", ".d", nullptr, "i");
    EXPECT_EQ(DbFilesOf("db.É"), "db.é db.d db.blb db.i db.tmp");

    EXPECT_EQ(DbFilesOf("P.WSP"), "P.wsp P.dat P.blb P.ind P.tmp");
    // The same String is input and output here, and unwanted outputs may be null.
    String name = "db.wdb";
    MakeDbFileNames(name, nullptr, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(name, "db.dat") << "a project restores the defaults";
}

} // namespace
} // namespace xeb
