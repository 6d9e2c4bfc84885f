#include "XEB/publ/Storage/Location.h"
#include "XEB/publ/Storage/Directory.h"
#include "XEB/publ/Storage/Folders.h"
#include "tests/XEB/Storage/Surroundings.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/Threads.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace xeb;
using test::location_of;
namespace fs = std::filesystem;

TEST(Location, SplitsAndJoinsPathsAtEitherSeparator)
{
    struct Case {
        char const *given, *path, *name, *parent, *child;
    };
    for (auto [given, path, name, parent, child] : {
             Case{"\\no\\such/é.txt", "/no/such/é.txt", "é.txt", "/no/such/", "/no/such/é.txt/x"},
             {"/no/such/", "/no/such/", "", "/no/", "/no/such/x"},
             {"/none", "/none", "none", "/", "/none/x"},
             {"\\", "/", "", "", "/x"},
             {"file.txt", "file.txt", "file.txt", "", "file.txt/x"},
             {"", "", "", "", "x"},
         }) {
        auto const location = location_of(given);
        EXPECT_EQ(location->get_Path(), path);
        EXPECT_EQ(location->get_FileName(), name);
        EXPECT_EQ(location->get_ParentDirectory()->get_Path(), parent);
        EXPECT_TRUE(query_interface<I_Disk_Location>(location->get_ParentDirectory())->get_IsDirectory());
        EXPECT_EQ(location->get_ChildLocation("x")->get_Path(), child);
    }
}

TEST(Location, TheFolderMarkDecidesTheFinalSeparatorAndIsNotCloned)
{
    Location location(u"/no/a");
    EXPECT_EQ(location.get_FileName(), "a");
    location.put_IsDirectory(true);
    location.put_Path(u"/no/b");
    EXPECT_EQ(location.get_Path(), "/no/b/");
    EXPECT_FALSE(query_interface<I_Disk_Location>(location.Clone())->get_IsDirectory());

    location.put_IsDirectory(false);
    location.put_Path(location.get_FileName());
    EXPECT_EQ(location.get_Path(), "b");

    location.put_Path(u"/");
    location.put_IsDirectory(false);
    EXPECT_EQ(location.get_Path(), "/");
}

TEST(Location, AnUndefinedOneNamesNothing)
{
    Location const location;
    EXPECT_TRUE(location.get_IsUndefined());
    EXPECT_EQ(location.get_Path(), "");
    EXPECT_EQ(location.get_FileName(), "");
    EXPECT_FALSE(location.get_Exists());
    EXPECT_FALSE(location.get_IsDirectory());
    EXPECT_FALSE(location.get_ChildLocation("x"));
    EXPECT_TRUE(location.get_ParentDirectory()->get_IsUndefined());
}

TEST(Location, AsksTheDiskWhatIsThere)
{
    test::TemporaryFolder const folder;
    EXPECT_EQ(location_of(folder.path())->get_Path().bytes(), folder / "");
    EXPECT_NO_THROW(CheckLocationExists(location_of(folder.write("größe", ""))));
    EXPECT_EQ(test::thrown_code<xOSFileError>([&] { CheckLocationExists(location_of(folder / "none")); }), 0x59502U);
    EXPECT_TRUE(I_Disk_Location::GetAppLocation()->get_Path().view().ends_with(u"/bin/"));
}

TEST(Location, TemporaryNamesAreUniqueAcrossThreads)
{
    test::TemporaryFolder const folder;
    test::ScopedVariable const variable("TMPDIR", folder.path());
    EXPECT_EQ(I_Disk_Location::GetTempDir()->get_Path().bytes(), folder / "");

    std::vector<std::string> paths(400);
    test::run_together(4, [&](int thread) {
        for (auto index = static_cast<std::size_t>(thread); index < paths.size(); index += 4)
            paths[index] = I_Disk_Location::GetTempFile("tmp")->get_Path().bytes();
    });
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
    EXPECT_THAT(paths, testing::Each(testing::StartsWith(folder / "tmp")));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(Folders, AreMadeOneLevelAtATime)
{
    test::TemporaryFolder const folder;
    auto const root = location_of(folder.path());
    CreateFolder(root, "a/b");
    EXPECT_TRUE(fs::is_empty(folder.path()));

    PrepareFolder(CreateFolder(root, "a"), u"b");
    PrepareFolder(root, "a");
    EXPECT_TRUE(fs::is_directory(folder / "a/b"));

    test::ScopedAppFolder const app(folder / "a");
    EXPECT_EQ(PrepareAppRelativeFolderLocation(root), root);
    EXPECT_EQ(PrepareAppRelativeFolderLocation(location_of("/no/such"))->get_Path().bytes(), folder / "a/such/");
    EXPECT_TRUE(fs::is_directory(folder / "a/such"));
}

std::vector<std::string> RestOf(Directory& directory)
{
    std::vector<std::string> paths;
    while (auto const item = directory.NextItem())
        paths.emplace_back(item->get_Path().bytes());
    return paths;
}

TEST(Directory, ListsEveryEntryAndACopyStartsAgain)
{
    test::TemporaryFolder const folder;
    fs::create_directory(folder / "sub");
    auto const all =
        testing::UnorderedElementsAre(folder.write("é", ""), folder / "sub/", folder / "./", folder / "../");

    Directory directory(location_of(folder.path()));
    directory.NextItem();
    Directory copy = directory;
    EXPECT_THAT(RestOf(copy), all);
    EXPECT_EQ(RestOf(directory).size(), 3U);
    EXPECT_FALSE(directory.NextItem());
    directory.StopIteration();
    EXPECT_THAT(RestOf(directory), all);

    EXPECT_FALSE(Directory(location_of(folder / "none")).NextItem());
}

} // namespace
