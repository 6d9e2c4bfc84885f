/*
 * Answers questions about printers through CUPS and turns its options into DEVMODEW settings. The
 * spooler's queries each fetch destinations afresh, and a Destinations object frees them at the
 * end of its scope, so names are copied out before that. An opened printer keeps its destination
 * and the capabilities copied for it, and its later calls need both. A process-wide pointer
 * decides whether callers get this spooler or a replacement.
 */
#include "platform/PrintSpooler.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <string_view>

#include <cups/cups.h>

namespace platform {

namespace {

/// The result of a CUPS query for destinations.
class Destinations {
public:
    /// Every printer that the server knows.
    Destinations() { m_count = cupsGetDests2(CUPS_HTTP_DEFAULT, &m_first); }

    /// The named printer, or for null the default one.
    explicit Destinations(char const* name)
        : m_first(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr)), m_count(m_first ? 1 : 0)
    {}

    ~Destinations() { cupsFreeDests(m_count, m_first); }

    // A copy would hold the same list and free it a second time.
    Destinations(Destinations const&) = delete;
    Destinations& operator=(Destinations const&) = delete;

    std::span<cups_dest_t> items() const { return {m_first, size_t(m_count)}; }

private:
    // Declared before the count, which the named constructor derives from this pointer.
    cups_dest_t* m_first = nullptr;
    int m_count = 0;
};

/// Goes by the measures, since drivers name their papers as they please.
int16_t paperCode(cups_size_t const& paper)
{
    constexpr std::pair<std::string_view, int16_t> kCodes[] = {
        {CUPS_MEDIA_LETTER, 1}, {CUPS_MEDIA_TABLOID, 3}, {CUPS_MEDIA_LEGAL, 5},
        {CUPS_MEDIA_A3, 8},     {CUPS_MEDIA_A4, 9},      {CUPS_MEDIA_A5, 11},
        {CUPS_MEDIA_ENV10, 20}, {CUPS_MEDIA_ENVDL, 27},  {CUPS_MEDIA_A6, 70},
    };
    // Looks the paper up by width and length in hundredths of a millimetre: 21000 by 29700 is A4,
    // whose standard name then selects code 9. Null, or a paper that the table lacks, ends as
    // custom.
    pwg_media_t const* const media = pwgMediaForSize(paper.width, paper.length);
    for (auto const& [name, code] : kCodes) {
        if (media && name == media->pwg)
            return code;
    }
    return DEVMODEW::kCustomPaper;
}

class CupsPrinter final : public PrintSpooler::Printer {
public:
    explicit CupsPrinter(char const* name) : m_found(name)
    {
        // Stays null when the name is unknown or the capabilities cannot be fetched; isOpen() then
        // tells open() to drop the printer.
        if (!m_found.items().empty())
            m_info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination()));
    }

    bool isOpen() const { return m_info != nullptr; }

    std::optional<DEVMODEW> settings() override
    {
        DEVMODEW mode;
        if (option(CUPS_ORIENTATION) == CUPS_ORIENTATION_LANDSCAPE)
            mode.dmOrientation = DEVMODEW::kLandscape;
        // An empty option counts as colour here, so a colour printer is monochrome only when its
        // option says so.
        if (canPrintColor() && option(CUPS_PRINT_COLOR_MODE) != CUPS_PRINT_COLOR_MODE_MONOCHROME)
            mode.dmColor = DEVMODEW::kColor;

        // One-sided and unknown values match neither case and leave the duplex field as it was
        // constructed.
        std::string const sides = option(CUPS_SIDES);
        if (sides == CUPS_SIDES_TWO_SIDED_PORTRAIT)
            mode.dmDuplex = DEVMODEW::kDuplexVertical;
        else if (sides == CUPS_SIDES_TWO_SIDED_LANDSCAPE)
            mode.dmDuplex = DEVMODEW::kDuplexHorizontal;

        // CUPS measures in hundredths of a millimetre.
        if (cups_size_t paper; cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination(), m_info.get(), 0, &paper)) {
            mode.dmPaperSize = paperCode(paper);
            // DEVMODEW measures in tenths of a millimetre: an A4 length of 29700 becomes 2970,
            // which fits in 16 bits.
            mode.dmPaperLength = static_cast<int16_t>(paper.length / 10);
            mode.dmPaperWidth = static_cast<int16_t>(paper.width / 10);
        }
        return mode;
    }

    bool validate(DEVMODEW& mode) override
    {
        // A count of 0 or less becomes one copy.
        mode.dmCopies = std::max<int16_t>(mode.dmCopies, 1);
        if (!canPrintColor())
            mode.dmColor = DEVMODEW::kMonochrome;
        // Support for the portrait kind of two-sided printing stands for both kinds: without it,
        // either duplex setting becomes simplex.
        if (!supports(CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT))
            mode.dmDuplex = DEVMODEW::kSimplex;
        return true;
    }

private:
    // Needs a destination that was found; open() hands out no printer without one.
    cups_dest_t* destination() const { return m_found.items().data(); }

    bool canPrintColor() const { return supports(CUPS_PRINT_COLOR_MODE, CUPS_PRINT_COLOR_MODE_COLOR); }

    bool supports(char const* name, char const* value) const
    {
        return cupsCheckDestSupported(CUPS_HTTP_DEFAULT, destination(), m_info.get(), name, value);
    }

    /// The user's choice, else the printer's default, else empty.
    std::string option(char const* name) const
    {
        if (char const* chosen = cupsGetOption(name, destination()->num_options, destination()->options))
            return chosen;
        ipp_attribute_t* const preset = cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination(), m_info.get(), name);
        // An enum such as the orientation has no text of its own, so its number is written out, as
        // in "4" for landscape, to compare equal to the CUPS constants. A missing preset has
        // another tag and ends below as an empty string.
        if (ippGetValueTag(preset) == IPP_TAG_ENUM)
            return std::to_string(ippGetInteger(preset, 0));
        char const* const text = ippGetString(preset, 0, nullptr);
        return text ? text : "";
    }

    Destinations m_found;
    // Declared after the destination, so it is filled from one that exists and is freed first.
    std::unique_ptr<cups_dinfo_t, decltype(&cupsFreeDestInfo)> m_info{nullptr, cupsFreeDestInfo};
};

class CupsSpooler final : public PrintSpooler {
public:
    std::string defaultPrinter() override
    {
        Destinations const found(nullptr);
        return found.items().empty() ? "" : found.items().front().name;
    }

    std::vector<std::string> printers() override
    {
        std::vector<std::string> names;
        // The list is named in the loop's head so that it lives until the last name is copied.
        for (Destinations const all; cups_dest_t const& destination : all.items()) {
            // An instance is a saved set of options for a printer that is listed too.
            if (!destination.instance)
                names.emplace_back(destination.name);
        }
        return names;
    }

    std::unique_ptr<Printer> open(std::string const& name) override
    {
        auto printer = std::make_unique<CupsPrinter>(name.c_str());
        return printer->isOpen() ? std::move(printer) : nullptr;
    }
};

// Constant initialisation lets replace() work even from another file's static initialiser.
constinit std::atomic<PrintSpooler*> g_replacement = nullptr;

} // namespace

PrintSpooler& PrintSpooler::current()
{
    // Never deleted, so it still answers while other static objects are being destroyed.
    static PrintSpooler* const cups = new CupsSpooler;
    // Loaded once, so that the pointer tested is the pointer used even if replace() runs in
    // between.
    PrintSpooler* const replacement = g_replacement.load();
    return replacement ? *replacement : *cups;
}

// Takes no ownership: the spooler must outlive its use, and references that current() gave out
// earlier keep pointing at the former one.
void PrintSpooler::replace(PrintSpooler* spooler) noexcept
{
    g_replacement.store(spooler);
}

} // namespace platform
