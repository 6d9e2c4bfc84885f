/*
 * Prepares printer settings and passes reports on to a separately loaded library.
 * `ParsePrintOptions` turns a report's defaults and an option text into a map, and
 * `CreatePrinterDevMode` lays such a map over the settings that the printer reports, then has the
 * printer validate them. Listing the printers and sending a report run under the engine lock,
 * which also covers the lookup of the library's entry point.
 */
#include "XEB/publ/Services/Printing.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Services/PaperCodes.h"
#include "XEB/publ/Threads/StEngineLock.h"
#include "XEB/publ/Util_classes/CallerBlock.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "platform/PrintSpooler.h"
#include "platform/SharedLibrary.h"

#include <algorithm>
#include <cmath>

namespace xeb {

namespace {

using platform::PrintSpooler;
using ReportEntry = int(wsql::I_WReport*, char const*, char const*, unsigned int, unsigned int);

struct IntegerOption {
    char const* name;
    int16_t DEVMODEW::* field;
};

// Each row ties an option name to a 16-bit field, so another integer option needs only a row;
// names are in lower case like the keys of the map.
constexpr IntegerOption kIntegerOptions[] = {
    {"copies", &DEVMODEW::dmCopies},
    {"papersize", &DEVMODEW::dmPaperSize},
    {"printquality", &DEVMODEW::dmPrintQuality},
    {"scaling", &DEVMODEW::dmScale},
    {"papersource", &DEVMODEW::dmDefaultSource},
};

struct MeasureOption {
    char const* name;
    int16_t DEVMODEW::* field;
    uint32_t bit;
};

constexpr MeasureOption kMeasureOptions[] = {
    {"paperlength", &DEVMODEW::dmPaperLength, DEVMODEW::kPaperLengthField},
    {"paperwidth", &DEVMODEW::dmPaperWidth, DEVMODEW::kPaperWidthField},
};

void ApplyOptions(PrintOptions const& options, DEVMODEW& mode)
{
    // Gives a pointer into `options`, or null for an absent option, in which case the printer's
    // own value stays.
    auto const find = [&](char const* name) -> String const* {
        auto const found = options.find(name);
        return found == options.end() ? nullptr : &found->second;
    };
    auto const choose = [&](char const* name, int16_t& field, int16_t ifYes, int16_t otherwise) {
        if (String const* value = find(name))
            field = *value == "yes" ? ifYes : otherwise;
    };

    choose("color", mode.dmColor, DEVMODEW::kColor, DEVMODEW::kMonochrome);
    choose("collate", mode.dmCollate, true, false);
    choose("landscape", mode.dmOrientation, DEVMODEW::kLandscape, DEVMODEW::kPortrait);
    // Read after "landscape" has been applied, since the duplex mode depends on the final
    // orientation; without that option the printer's own orientation decides.
    bool const isLandscape = mode.dmOrientation == DEVMODEW::kLandscape;
    choose("duplex", mode.dmDuplex, isLandscape ? DEVMODEW::kDuplexHorizontal : DEVMODEW::kDuplexVertical,
           DEVMODEW::kSimplex);

    // "papersize" comes later, and so wins.
    if (String const* paper = find("paper")) {
        // An unknown paper name gives code 0 and leaves the printer's paper size alone.
        if (int16_t const code = GetPaperCodeByName(*paper))
            mode.dmPaperSize = code;
    }
    for (auto const& [name, field] : kIntegerOptions) {
        if (String const* value = find(name))
            mode.*field = static_cast<int16_t>(value->parseLLong());
    }
    for (auto const& [name, field, bit] : kMeasureOptions) {
        if (String const* millimetres = find(name)) {
            // The field counts tenths of a millimetre, so "215.9" becomes 2159; rounding keeps a
            // product just below a whole number from losing one.
            mode.*field = TruncateTo<int16_t>(std::round(millimetres->parseDouble() * 10));
            mode.dmFields |= bit;
        }
    }
}

ReportEntry* LoadReportEntry()
{
    auto const library = platform::SharedLibrary::load(GetReportDllName());
    return library ? library->find<ReportEntry>("SendReportToWindowsPrinterC") : nullptr;
}

/// Unlike `String::bytes`, this leaves alone a string that other threads read.
std::string Utf8Of(char16_t const* text)
{
    return std::string(String(text).bytes());
}

} // namespace

PrintOptions ParsePrintOptions(smart_ptr<wsql::I_WReport> report, String const& options)
{
    if (!report)
        return {};

    PrintOptions parsed{
        {"fit-to-page", "no"},
        {"landscape", report->get_IsLandscape() ? "yes" : "no"},
        {"paper", report->get_PaperName()},
    };
    // With "Copies = 2, junk, =x" the first piece sets "copies" to "2"; the second has no equals
    // sign and the third no name, so both are dropped. A repeated name takes its last value, and a
    // value may itself contain equals signs.
    for (int32_t start = 0; start < options.length();) {
        int32_t const comma = options.find(u',', start);
        int32_t const end = comma < 0 ? options.length() : comma;
        String const piece = options.mid(start, end - start).trim();
        if (int32_t const equals = piece.find(u'='); equals > 0)
            parsed.insert_or_assign(piece.left(equals).trim().toLower(), piece.mid(equals + 1).trim());
        start = end + 1;
    }
    return parsed;
}

DEVMODEW* CreatePrinterDevMode(char16_t const* printerName, PrintOptions const& options)
{
    auto const printer = printerName ? PrintSpooler::current().open(Utf8Of(printerName)) : nullptr;
    std::optional<DEVMODEW> mode = printer ? printer->settings() : std::nullopt;
    // Empty for a null name, an unknown printer or one without settings; past this point `printer`
    // is not null.
    if (!mode)
        return nullptr;

    ApplyOptions(options, *mode);
    if (!printer->validate(*mode))
        return nullptr;
    return new (internal::NewCallerBlock<DEVMODEW>(1)) DEVMODEW(*mode);
}

String GetDefaultSystemPrinter()
{
    return PrintSpooler::current().defaultPrinter().c_str();
}

smart_ptr<ArrayOfStrings> GetPrintersNames()
{
    StEngineLock const guard;
    std::string const defaultPrinter = PrintSpooler::current().defaultPrinter();
    std::vector<std::string> printers = PrintSpooler::current().printers();
    // Each name equal to the default printer's goes to the front as it comes, and the others keep their order. The
    // names that go to the front are all alike, so a stable partition places them as those insertions would.
    std::ranges::stable_partition(printers, [&](std::string const& name) { return name == defaultPrinter; });

    auto names = make_smart<ArrayOfStrings>();
    for (std::string const& name : printers)
        names->AddItem(name.c_str());
    return names;
}

int SendReportToPrinter(smart_ptr<wsql::I_WReport> report, String const& firstText, String const& secondText,
                        unsigned int firstNumber, unsigned int secondNumber)
{
    // Returns before the library is looked up, so a null report gives no error even without it.
    if (!report)
        return 0;

    StEngineLock const guard;
    // A null result is kept too, so once the lookup has failed each later call throws again
    // without another attempt.
    static ReportEntry* const entry = LoadReportEntry();
    if (!entry) {
        throw xFeatureError(ErrorCode::kReportPrinting,
                            "You need WReport library to print locally report from Brindor Server on Windows");
    }
    // The UTF-8 texts are temporaries that live only until `entry` returns.
    return entry(report.get(), Utf8Of(firstText.c_str()).c_str(), Utf8Of(secondText.c_str()).c_str(), firstNumber,
                 secondNumber);
}

} // namespace xeb
