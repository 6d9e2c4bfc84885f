#include "XEB/publ/Storage/LogFiles.h"
#include "tests/XEB/Storage/Surroundings.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/Threads.h"

namespace {

using namespace xeb;
using test::ScopedVariable;
using test::utf16_file;
using Log = smart_ptr<I_LogFile>;
namespace fs = std::filesystem;

/// Runs with "app" as the application's folder and "work" as the working folder.
class LogFile : public testing::Test {
protected:
    LogFile()
    {
        fs::create_directory(folder / "app");
        fs::create_directory(folder / "work");
        fs::current_path(folder / "work");
    }

    ~LogFile() override { fs::current_path(m_workingFolder); }

    Log OpenLog(bool flushEachWrite = false) const
    {
        return CreateLogFile(String(folder / ""), "log", 2, flushEachWrite);
    }

    void ExpectLogAt(Log const& log, std::string_view name) const
    {
        *log << "here";
        EXPECT_EQ(folder.read(name), utf16_file(u"here"));
    }

    test::TemporaryFolder folder;

private:
    fs::path m_workingFolder = fs::current_path();
    test::ScopedAppFolder m_app{folder / "app"};
};

TEST_F(LogFile, HoldsExactlyWhatWasWrittenBeforeClose)
{
    folder.write("log", "an older log");
    Log const log = OpenLog(true);
    EXPECT_EQ(log->get_VerboseLevel(), 2);
    *log << "é\r" << 42 << '\r' << u"€" << 0.5;
    log->Close();

    *log << "too late";
    log->Flush();
    log->Close();
    EXPECT_EQ(folder.read("log"), utf16_file(u"é\r\n42\r\n€0.5"));
}

TEST_F(LogFile, IgnoresWritesWhenItsFileIsInUse)
{
    Log const first = OpenLog();
    Log const second = OpenLog();
    EXPECT_FALSE(second->get_Stream());
    *second << "lost";
    second->Close();
    ExpectLogAt(first, "log");
}

TEST_F(LogFile, KeepsEachCallInOnePieceUnderThreads)
{
    constexpr std::size_t kCalls = 200;
    Log const log = OpenLog();
    test::run_together(4, [&](int) {
        for (std::size_t call = 0; call < kCalls; ++call)
            *log << "one\rtwo\r";
    });

    std::u16string expected;
    for (std::size_t call = 0; call < 4 * kCalls; ++call)
        expected += u"one\r\ntwo\r\n";
    EXPECT_TRUE(folder.read("log") == utf16_file(expected));
}

TEST_F(LogFile, LiesInTheWorkingFoldersLogFolderOrElseTheApplications)
{
    ExpectLogAt(CreateLogFileInAppFolder("a", 0, false), "app/a");
    ExpectLogAt(CreateLogFile("b", 0, false), "app/wlogs/b");
    fs::create_directory(folder / "work/wlogs");
    ExpectLogAt(CreateLogFile("c", 0, false), "work/wlogs/c");
}

TEST_F(LogFile, AHomeLogLiesInTheFirstDataFolderThatIsNamed)
{
    struct Case {
        std::string appData, homePath, dataHome;
        char const* expected;
    };
    fs::create_directories(folder / "user/Application Data");
    for (auto const& [appData, homePath, dataHome, expected] : {
             Case{folder / "user", "/none", "/none", "user/product/wlogs/log"},
             {"", folder.path().string() + "\\user", "/none", "user/Application Data/product/wlogs/log"},
             {"", "", folder / "data", "data/product/wlogs/log"},
             {"", "", "", ".local/share/product/wlogs/log"},
             {folder / "no/such", "", "", "app/wlogs/log"},
         }) {
        ScopedVariable const variables[] = {{"APPDATA", appData},
                                            {"HOMEDRIVE", ""},
                                            {"HOMEPATH", homePath},
                                            {"XDG_DATA_HOME", dataHome},
                                            {"HOME", folder.path()}};
        ExpectLogAt(CreateZUNLogFile("product", "log", 0, false), expected);
    }
    EXPECT_EQ(pgZUNLogsFolderLocation->get_Path().bytes(), folder / ".local/share/product/wlogs/");
}

} // namespace
