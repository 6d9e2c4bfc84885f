/*
 * Supplies the date and time format of the system, completes two-digit years and describes a
 * format in letters. The field orders are held in one table that works both ways: an order name
 * from the platform is searched in it to get the enum value, and the enum value indexes it to get
 * the letters back.
 */
#include "XEB/publ/Values/DTFormat.h"

#include "XEB/publ/Core/String.h"
#include "platform/DateStyle.h"

#include <algorithm>
#include <array>

namespace xeb {
namespace {

/// Indexed by `EDateFormat`.
constexpr std::array<std::string_view, 6> kFieldOrders = {"MDY", "DMY", "YMD", "MYD", "DYM", "YDM"};

char16_t LowByte(char16_t separator)
{
    // Drops the high byte, so 0x012F becomes 0x2F, a slash.
    return static_cast<unsigned char>(separator);
}

} // namespace

int32_t DTFormat::ExpandYear(int32_t year) const
{
    constexpr int32_t kLastTwoDigitYear = 99;
    // With the default boundary of 20, year 20 becomes 2020 and 21 becomes 1921, while 100 stays
    // 100.
    if (centuryBoundary == 0 || year < 0 || year > kLastTwoDigitYear)
        return year;
    return year + (year <= centuryBoundary ? centuryUpToBoundary : centuryAboveBoundary);
}

DTFormat const& DTFormat::System()
{
    // Initialized once, even when threads race for it; a later change of the system settings is
    // not picked up.
    static DTFormat const system = [] {
        DTFormat format;
        GetCurrentDateTimeFormat(format);
        return format;
    }();
    return system;
}

std::string_view GetDateFieldOrder(EDateFormat order)
{
    auto const index = static_cast<size_t>(order);
    return index < kFieldOrders.size() ? kFieldOrders[index] : "";
}

void GetCurrentDateTimeFormat(DTFormat& format)
{
    platform::DateStyle const style = platform::systemDateStyle();
    format.dateSeparator = static_cast<char16_t>(style.dateSeparator);
    format.timeSeparator = static_cast<char16_t>(style.timeSeparator);
    // An unknown order gives the index past the end, for which GetDateFieldOrder returns no
    // letters and GetDateFormatA an empty text.
    format.dateOrder = static_cast<EDateFormat>(std::ranges::find(kFieldOrders, style.order) - kFieldOrders.begin());
}

String GetDateFormatA(DTFormat const* format)
{
    String description;
    for (char const field : GetDateFieldOrder(format->dateOrder)) {
        if (!description.isEmpty())
            description += LowByte(format->dateSeparator);
        description += field == 'Y' ? "YYYY" : field == 'M' ? "MM" : "DD";
    }
    return description;
}

String GetTimeFormatA(DTFormat const* format)
{
    char16_t const separator = LowByte(format->timeSeparator);
    String description;
    description << "hh" << separator << "mm" << separator << "ss" << separator << "ms";
    return description;
}

String GetDateTimeFormat(DTFormat const* format)
{
    return GetDateFormatA(format) + " " + GetTimeFormatA(format);
}

} // namespace xeb
