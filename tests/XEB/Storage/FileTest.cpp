#include "XEB/publ/Storage/FileWin.h"
#include "XEB/publ/Storage/File_RAM.h"
#include "tests/XEB/Storage/Surroundings.h"
#include "tests/XEB/support/Aspect.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/TemporaryFolder.h"

#include <random>

namespace {

using namespace xeb;
namespace fs = std::filesystem;

constexpr uint32_t kInUse = 0x59501;
constexpr uint32_t kNotFound = 0x59502;
constexpr uint32_t kAlreadyOpen = 0x59504;
constexpr uint32_t kReadOnly = 0x59508;

auto FailureOf(auto action)
{
    return test::thrown_code<xOSFileError>(action);
}

std::string ContentOf(I_File const& file)
{
    std::string bytes(file.get_Length(), '?');
    bytes.resize(file.Read(bytes.data(), 0, static_cast<uint32_t>(bytes.size())));
    return bytes;
}

class DiskFile : public testing::Test {
protected:
    smart_ptr<I_File> FileAt(std::string_view name) const { return CreateFile((folder / name).c_str()); }

    test::TemporaryFolder folder;
    smart_ptr<I_File> file = FileAt("dätä");
};

TEST_F(DiskFile, IsCreatedOpenedClosedAndDeletedInTurn)
{
    EXPECT_EQ(FailureOf([&] { file->Open(); }), kNotFound);
    file->ThrowOut();
    folder.write("dätä", "old");
    EXPECT_EQ(file->get_Length(), 3U);
    EXPECT_EQ(file->get_Size(), 0U);

    file->Create();
    EXPECT_TRUE(file->get_IsEmpty());
    for (auto const action : {&I_File::Create, &I_File::Open, &I_File::ThrowOut})
        EXPECT_EQ(FailureOf([&] { (*file.*action)(); }), kAlreadyOpen);
    file->Write("new", 2, 3);
    file->Flush();
    file->Close();
    file->Close();
    EXPECT_EQ(folder.read("dätä"), std::string("\0\0new", 5));

    file->Open();
    char bytes[10];
    EXPECT_EQ(file->Read(bytes, 3, sizeof bytes), 2U);
    EXPECT_EQ(file->get_Size(), 5U);
    file->Close();
    file->ThrowOut();
    EXPECT_FALSE(file->get_Exists());
}

TEST_F(DiskFile, ASecondOpenerMayOnlyRead)
{
    file->Create();
    file->Write("kept", 0, 4);

    auto const second = FileAt("dätä");
    EXPECT_TRUE(second->get_IsOpenExternally());
    EXPECT_EQ(FailureOf([&] { second->Create(); }), kInUse);
    EXPECT_EQ(FailureOf([&] { second->ThrowOut(); }), 32U);
    second->Open();
    EXPECT_TRUE(second->get_IsReadOnly());
    EXPECT_EQ(FailureOf([&] { second->Write("x", 0, 1); }), kReadOnly);
    EXPECT_EQ(ContentOf(*second), "kept");

    // A reader alone keeps out deletion, but not a writer.
    file->Close();
    EXPECT_EQ(FailureOf([&] { file->Create(); }), kInUse);
    file->Open();
    EXPECT_FALSE(file->get_IsReadOnly());
}

TEST_F(DiskFile, AReadOnlyFileIsNeverChanged)
{
    auto const expectUnchangeable = [&](I_File& readOnly) {
        EXPECT_TRUE(readOnly.get_IsReadOnly());
        EXPECT_EQ(FailureOf([&] { readOnly.Write("x", 100, 1); }), kReadOnly);
        EXPECT_EQ(FailureOf([&] { readOnly.put_Length(1, true); }), kReadOnly);
        readOnly.Close();
        EXPECT_EQ(FailureOf([&] { readOnly.ThrowOut(); }), kReadOnly);
        EXPECT_EQ(folder.read("dätä"), "kept");
    };

    std::string const path = folder.write("dätä", "kept");
    file->Open();
    file->put_IsReadOnly(true);
    expectUnchangeable(*file);

    fs::permissions(path, fs::perms::owner_read);
    auto const protectedFile = FileAt("dätä");
    EXPECT_EQ(FailureOf([&] { protectedFile->ThrowOut(); }), 5U);
    protectedFile->Open();
    expectUnchangeable(*protectedFile);
}

TEST_F(DiskFile, ClosesWithItsObjectAfterTellingItsAspects)
{
    std::vector<int32_t> heard;
    query_interface<I_AspectHost>(file)->AddAspect(
        make_smart<test::Aspect>(2, [&](int32_t message) { heard.push_back(message); }));
    file->Create();
    file->Close();
    file->Open();
    file.reset();
    EXPECT_EQ(heard, std::vector({1, 1}));
    EXPECT_FALSE(FileAt("dätä")->get_IsOpenExternally());
}

TEST_F(DiskFile, SystemFailuresNameTheOperationAndThePath)
{
    try {
        FileAt("none/file")->Create();
        FAIL();
    } catch (xOSFileError const& error) {
        EXPECT_EQ(error.get_ErrorCode(), 3U);
        EXPECT_EQ(error.get_Param(1).bytes(),
                  "Windows error: Source: 'DoCreate' File: '" + folder / "none/file" + "' - No such file or directory");
    }
    char byte;
    EXPECT_EQ(FailureOf([&] { file->Read(&byte, 0, 1); }), 6U);
    EXPECT_EQ(FailureOf([&] { FileAt(".")->Open(); }), 5U);
    EXPECT_EQ(FailureOf([&] { make_smart<FileWin>()->Open(); }), kNotFound);
}

TEST_F(DiskFile, EnsureLengthOnlyGrowsAndTouchesTheDiskOnRequest)
{
    file->Create();
    file->EnsureLength(10, true);
    file->EnsureLength(4, true);
    file->EnsureLength(20, false);
    EXPECT_EQ(file->get_Length(), 20U);
    EXPECT_EQ(static_cast<FileWin&>(*file).Seek(0, FileWin::kFromEnd), 10U);
}

TEST_F(DiskFile, AgreesWithAFileInMemoryUnderRandomChanges)
{
    smart_ptr<I_File> const inMemory = make_smart<File_RAM>();
    file->Create();
    inMemory->Create();

    std::mt19937 random(1);
    for (int step = 0; step < 300; ++step) {
        uint64_t const position = random() % 20000;
        std::string const bytes(random() % 9000, static_cast<char>('a' + step % 26));
        for (I_File* const target : {file.get(), inMemory.get()}) {
            if (step % 3 == 2)
                target->put_Length(position, true);
            else
                target->Write(bytes.data(), position, static_cast<uint32_t>(bytes.size()));
        }
        ASSERT_TRUE(ContentOf(*file) == ContentOf(*inMemory)) << step;
    }
}

TEST(File_RAM, HoldsWholePagesAndAccountsForThem)
{
    uint32_t const before = File_RAM::get_TotalSize();
    auto const pages = [&] { return (File_RAM::get_TotalSize() - before) / File_RAM::kPageSize; };
    {
        File_RAM file;
        EXPECT_FALSE(file.get_Exists());
        file.Create();
        EXPECT_EQ(pages(), 1U);
        EXPECT_EQ(file.get_Length(), 0U);

        file.Write("x", 4096, 1);
        EXPECT_EQ(*file.GetPageDataFromPos(5000), 'x');
        file.Close();
        file.Open();
        EXPECT_EQ(file.get_Length(), 8192U);

        char bytes[2];
        EXPECT_EQ(FailureOf([&] { file.Read(bytes, 8191, 2); }), 0xFFFFFFD9);
        EXPECT_THROW(file.put_IsReadOnly(true), xFeatureError);

        file.put_Length(0, true);
        EXPECT_EQ(pages(), 0U);
        file.put_Length(5000, true);
        EXPECT_EQ(pages(), 2U);
    }
    EXPECT_EQ(pages(), 0U);
}

} // namespace
