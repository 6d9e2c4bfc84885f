/*
 * Checks how print options, device modes, printer lists and report jobs are made, without a real
 * printer. Options are parsed over the report's own values, then laid over the settings of a
 * printer opened through the spooler, which gets to adjust the result. A FakeSpooler takes the
 * system spooler's place while it lives, so a test declares one before it calls the printing code.
 * Report jobs go to a library loaded by name; a failed load is remembered by the process, so that
 * case runs in a process of its own.
 */
#include "XEB/publ/Services/Printing.h"

#include "XEB/publ/Threads/ThreadFlags.h"
#include "platform/PrintSpooler.h"
#include "tests/XEB/support/Sibling.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

namespace xeb {
namespace {

using platform::PrintSpooler;
using testing::ElementsAre;

// Supplies the paper and orientation that ParsePrintOptions starts from: paper=A4, and
// landscape=yes or no.
class Report : public RefCounted<wsql::I_WReport> {
public:
    explicit Report(bool isLandscape = false) : m_isLandscape(isLandscape) {}

    String get_PaperName() const override { return "A4"; }
    bool get_IsLandscape() const override { return m_isLandscape; }

private:
    bool m_isLandscape;
};

/// The system's spooler for as long as it lives. Its printers make at most 99 copies.
struct FakeSpooler : PrintSpooler {
    // Counts itself in openCount while it exists, so a test can tell that the code under test
    // closed what it opened.
    struct FakePrinter : Printer {
        explicit FakePrinter(FakeSpooler& owner) : spooler(owner) { ++spooler.openCount; }
        ~FakePrinter() override { --spooler.openCount; }

        std::optional<DEVMODEW> settings() override { return spooler.settings; }

        bool validate(DEVMODEW& mode) override
        {
            // Changes the caller's mode in place. A result of 99 for copies=500 thus shows that
            // the validated mode is the one handed out.
            mode.dmCopies = std::min<int16_t>(mode.dmCopies, 99);
            return spooler.accepts;
        }

        FakeSpooler& spooler;
    };

    // Registers itself on construction and withdraws before it is gone, so no later call reaches a
    // dead object.
    FakeSpooler() { replace(this); }
    ~FakeSpooler() override { replace(nullptr); }

    std::string defaultPrinter() override { return defaultName; }
    std::vector<std::string> printers() override { return names; }

    std::unique_ptr<Printer> open(std::string const& name) override
    {
        // Names must match exactly; an unknown one gives null.
        return std::ranges::count(names, name) > 0 ? std::make_unique<FakePrinter>(*this) : nullptr;
    }

    std::vector<std::string> names{"Hall", "Attic", "Büro"};
    std::string defaultName = "Büro";
    // When reset, printers still open but report no settings.
    std::optional<DEVMODEW> settings = DEVMODEW{};
    bool accepts = true;
    int openCount = 0;
};

// Copies the mode out so that the allocated one can be freed here. Null becomes an empty optional.
std::optional<DEVMODEW> device_mode(char16_t const* printer, PrintOptions const& options = {})
{
    std::unique_ptr<DEVMODEW, decltype(&std::free)> const mode(CreatePrinterDevMode(printer, options), std::free);
    return mode ? std::optional(*mode) : std::nullopt;
}

TEST(Printing, OptionsOverlayTheReportsOwn)
{
    // Names are trimmed and lowercased. Entries without a name or without an equals sign are
    // dropped, and what the text doesn't mention keeps the report's value.
    EXPECT_EQ(ParsePrintOptions(make_smart<Report>(), " Copies = 2,landscape=no,,=x, =y,color"),
              (PrintOptions{{"copies", "2"}, {"fit-to-page", "no"}, {"landscape", "no"}, {"paper", "A4"}}));
    // The last of two equal names wins, an empty value is kept, and only the first equals sign
    // splits, so tag is "a=b".
    EXPECT_EQ(ParsePrintOptions(make_smart<Report>(true), "PAPER=A3,paper= Letter ,tag=a=b,empty="),
              (PrintOptions{
                  {"empty", ""}, {"fit-to-page", "no"}, {"landscape", "yes"}, {"paper", "Letter"}, {"tag", "a=b"}}));
    // Without a report there are no options at all, not even those in the text.
    EXPECT_TRUE(ParsePrintOptions(nullptr, "copies=2").empty());
}

TEST(Printing, OptionsReachTheDeviceMode)
{
    FakeSpooler spooler;
    struct Case {
        char const* options;
        DEVMODEW expected;
    };
    // A paper number beats a paper name, and an unknown name sets no paper, not even the report's
    // A4. Two-sided printing is 3 for landscape and 2 otherwise. Lengths in millimetres are
    // rounded to tenths: 210.04 gives 2100 and 0.26 gives 3. Only they set dmFields, 4 for length
    // plus 8 for width. Switches react to a lowercase "yes" alone.
    for (auto const& [options, expected] : {
             Case{"", {.dmPaperSize = 9}},
             {"paper=Envelope #10", {.dmPaperSize = 20}},
             {"paper=b4 (ISO)", {.dmPaperSize = 42}},
             {"paper=napkin", {}},
             {"papersize=11,paper=letter", {.dmPaperSize = 11}},
             {"duplex=yes,landscape=yes", {.dmOrientation = 2, .dmPaperSize = 9, .dmDuplex = 3}},
             {"duplex=yes,color=yes,collate=yes", {.dmPaperSize = 9, .dmColor = 2, .dmDuplex = 2, .dmCollate = 1}},
             {"duplex=no,color=YES,collate=1", {.dmPaperSize = 9}},
             {"paperlength=297", {.dmFields = 4, .dmPaperSize = 9, .dmPaperLength = 2970}},
             {"paperlength=210.04,paperwidth=0.26",
              {.dmFields = 12, .dmPaperSize = 9, .dmPaperLength = 2100, .dmPaperWidth = 3}},
             {"scaling=50,copies=65538,papersource=4,printquality=-4",
              {.dmPaperSize = 9, .dmScale = 50, .dmCopies = 2, .dmDefaultSource = 4, .dmPrintQuality = -4}},
             {"copies=500", {.dmPaperSize = 9, .dmCopies = 99}},
         })
        EXPECT_EQ(device_mode(u"Büro", ParsePrintOptions(make_smart<Report>(), options)), expected) << options;

    spooler.settings = DEVMODEW{.dmOrientation = 2, .dmColor = 2};
    // The landscape orientation comes from the printer's settings here, and still makes duplex 3.
    EXPECT_EQ(device_mode(u"Hall", {{"duplex", "yes"}}), (DEVMODEW{.dmOrientation = 2, .dmColor = 2, .dmDuplex = 3}));
    EXPECT_EQ(spooler.openCount, 0);
}

TEST(Printing, APrinterThatIsMissingOrUnwillingGivesNoDeviceMode)
{
    FakeSpooler spooler;
    EXPECT_FALSE(device_mode(nullptr));
    EXPECT_FALSE(device_mode(u"Cellar"));
    spooler.accepts = false;
    EXPECT_FALSE(device_mode(u"Hall"));
    // Accepting again leaves the missing settings as the only reason for the next refusal.
    spooler.accepts = true;
    spooler.settings.reset();
    EXPECT_FALSE(device_mode(u"Hall"));
    // Printers are closed on the failing paths too.
    EXPECT_EQ(spooler.openCount, 0);
}

TEST(Printing, ListsEveryPrinterNamedAsTheDefaultFirst)
{
    FakeSpooler spooler;
    struct Case {
        std::vector<std::string> names;
        std::string defaultName;
        std::vector<String> listed;
    };
    // Entries equal to the default move to the front, duplicates included, and the rest keep their
    // order. "büro" and "Büro " don't count as equal, and a default that isn't listed is not
    // added.
    for (auto const& [names, defaultName, listed] : {
             Case{{"Hall", "Attic", "Büro"}, "Büro", {"Büro", "Hall", "Attic"}},
             {{"Hall", "Attic", "Büro"}, "", {"Hall", "Attic", "Büro"}},
             {{"Hall", "Büro", "Attic", "Büro"}, "Büro", {"Büro", "Büro", "Hall", "Attic"}},
             {{"Büro", "Hall", "Büro"}, "Büro", {"Büro", "Büro", "Hall"}},
             {{"büro", "Hall", "Büro ", "Büro"}, "Büro", {"Büro", "büro", "Hall", "Büro "}},
             {{"Hall", "Attic"}, "Büro", {"Hall", "Attic"}},
         }) {
        spooler.names = names;
        spooler.defaultName = defaultName;
        EXPECT_EQ(GetDefaultSystemPrinter(), String(defaultName.c_str()));
        auto const list = GetPrintersNames();
        EXPECT_EQ(std::vector(list->begin(), list->end()), listed) << defaultName;
    }
}

TEST(Printing, AReportGoesToTheReportLibraryUnderTheEngineLock)
{
    // Once it is in the process, the loader finds it by its name.
    void* const library = dlopen(RECORDING_REPORT, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto const lastJob = reinterpret_cast<char const* (*)()>(dlsym(library, "LastJob"));

    // The library returns 3 - 10, so -7 shows that both numbers arrive in order and that the
    // result comes back unchanged.
    EXPECT_EQ(SendReportToPrinter(make_smart<Report>(), u"Büro", "copies=2", 3, 10), -7);
    EXPECT_STREQ(lastJob(), "A4|Büro|copies=2|locked");
    // The lock is held during the call, as "locked" shows, and must be free again afterwards.
    EXPECT_FALSE(gIsGlobalLockTaken.get());
}

[[noreturn]] void print_without_the_library()
{
    auto const print = [] { SendReportToPrinter(make_smart<Report>(), "", "", 0, 0); };
    // A null report returns 0 before the library is looked for; otherwise this call would throw
    // like the next one.
    EXPECT_EQ(SendReportToPrinter(nullptr, "", "", 1, 0), 0);
    EXPECT_EQ(test::thrown_code<xFeatureError>(print), 611605u);
    // Loading the library now must not help, as the first failure is kept.
    EXPECT_NE(dlopen(RECORDING_REPORT, RTLD_NOW), nullptr);
    EXPECT_EQ(test::thrown_code<xFeatureError>(print), 611605u);
    EXPECT_FALSE(gIsGlobalLockTaken.get());
    // The parent sees only the exit code, so failed expectations are turned into a 1.
    std::_Exit(testing::Test::HasFailure());
}

TEST(Printing, AReportLibraryThatWasMissingOnceStaysMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, which has not loaded it
    EXPECT_EXIT(print_without_the_library(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace xeb
