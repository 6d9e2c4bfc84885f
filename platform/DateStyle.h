#pragma once

#include <string>
#include <string_view>

namespace platform {

/// How a locale writes a short date and a time. The defaults are those of the "C" locale.
struct DateStyle {
    std::string order = "MDY"; ///< Always 'D', 'M' and 'Y', once each.
    char dateSeparator = '/';
    char timeSeparator = ':';

    bool operator==(DateStyle const&) const = default;
};

/// The style of two `strftime` patterns. What they do not tell, or tell with a separator other than ASCII
/// punctuation, keeps its default.
DateStyle parseDateStyle(std::string_view datePattern, std::string_view timePattern);

/// The style of the locale that the environment names. The process's own locale is neither used nor changed.
DateStyle systemDateStyle();

} // namespace platform
