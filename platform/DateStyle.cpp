#include "platform/DateStyle.h"

#include <algorithm>

#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

/// What the conversions of a pattern stand for, and the first separator that follows one of them.
struct Layout {
    std::string fields;
    char separator = 0;
};

Layout ReadLayout(std::string_view pattern)
{
    constexpr std::string_view kModifiers = "-_0^#EO";
    constexpr std::string_view kSeparators = "/.-:";

    Layout layout;
    for (size_t at = pattern.find('%'); at != pattern.npos; at = pattern.find('%', at)) {
        at = pattern.find_first_not_of(kModifiers, at + 1);
        if (at == pattern.npos)
            break;
        switch (pattern[at++]) {
        case 'F': return {"YMD", '-'};
        case 'd':
        case 'e': layout.fields += 'D'; break;
        case 'b':
        case 'B':
        case 'm': layout.fields += 'M'; break;
        case 'y':
        case 'Y': layout.fields += 'Y'; break;
        }
        if (!layout.separator && at < pattern.size() && kSeparators.find(pattern[at]) != kSeparators.npos)
            layout.separator = pattern[at];
    }
    return layout;
}

} // namespace

DateStyle parseDateStyle(std::string_view datePattern, std::string_view timePattern)
{
    DateStyle style;
    Layout const date = ReadLayout(datePattern);
    if (std::ranges::is_permutation(date.fields, style.order))
        style.order = date.fields;
    if (date.separator)
        style.dateSeparator = date.separator;
    if (char const separator = ReadLayout(timePattern).separator)
        style.timeSeparator = separator;
    return style;
}

DateStyle systemDateStyle()
{
    locale_t const locale = newlocale(LC_TIME_MASK, "", nullptr);
    if (!locale)
        return {};
    DateStyle style = parseDateStyle(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale));
    freelocale(locale);
    return style;
}

} // namespace platform
