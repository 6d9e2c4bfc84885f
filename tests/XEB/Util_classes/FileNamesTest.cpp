#include "XEB/publ/Util_classes/FileNames.h"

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

    EXPECT_STREQ(ExtractNameFromFullPath("a:b/c", ':'), "b/c");
    EXPECT_EQ(ExtractNameFromFullPath(static_cast<char const*>(nullptr)), nullptr);
}

} // namespace
} // namespace xeb
