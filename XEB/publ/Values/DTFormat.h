#pragma once

#include "XEB/publ/Core/Enums.h"
#include "platform/Export.h"

#include <cstdint>
#include <string_view>

namespace xeb {

class String;

/// How a database writes and reads dates and times. Only the low byte of a separator is used.
class WSHARED_API DTFormat {
public:
    char16_t dateSeparator = u'/';
    char16_t timeSeparator = u':'; ///< Also stands before the milliseconds.
    EDateFormat dateOrder = EDateFormat::kDMY;

    /// The last two-digit year of `centuryUpToBoundary`; later ones belong to `centuryAboveBoundary`.
    /// 0 leaves two-digit years as they are.
    uint16_t centuryBoundary = 20;
    int32_t centuryAboveBoundary = 1900;
    int32_t centuryUpToBoundary = 2000;

    /// `year` with its century, if it is from 0 to 99.
    int32_t ExpandYear(int32_t year) const;

    /// The defaults with the system's separators and order, read at the first call.
    static DTFormat const& System();
};

/// The letters 'D', 'M' and 'Y' in the order of the fields; empty for a value that is no order.
WSHARED_API std::string_view GetDateFieldOrder(EDateFormat order);

/// Sets the separators and the date order to those of the system's locale.
WSHARED_API void GetCurrentDateTimeFormat(DTFormat& format);

/// A format as it is shown to a user: "MM/DD/YYYY", "hh:mm:ss:ms", and the two with a space between them.
WSHARED_API String GetDateFormatA(DTFormat const* format);
WSHARED_API String GetTimeFormatA(DTFormat const* format);
WSHARED_API String GetDateTimeFormat(DTFormat const* format);

} // namespace xeb
