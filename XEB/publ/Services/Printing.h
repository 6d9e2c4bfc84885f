#pragma once

#include "XEB/publ/Core/ArrayOfStrings.h"
#include "XEB/publ/Sql/I_WReport.h"
#include "platform/DeviceMode.h"

#include <map>

namespace xeb {

using platform::DEVMODEW;

/// Option values by lower-case name.
using PrintOptions = std::map<String, String>;

/// The report's own "fit-to-page", "landscape" and "paper", overlaid by the "name = value" pieces of `options`, which
/// commas separate. Other pieces are ignored. A null report gives the empty map.
WSHARED_API PrintOptions ParsePrintOptions(smart_ptr<wsql::I_WReport> report, String const& options);

/// The printer's settings with the options applied and checked by the printer, in a block that the caller gives to
/// `free`. Null when there is no such printer or it refuses them.
///
/// "color", "collate", "landscape" and "duplex" are on for exactly "yes". "copies", "papersize", "printquality",
/// "scaling" and "papersource" are integers; "paperlength" and "paperwidth" are millimetres. "paper" is a name of
/// `GetPaperCodeByName`, and yields to "papersize".
WSHARED_API DEVMODEW* CreatePrinterDevMode(char16_t const* printerName, PrintOptions const& options);

/// Empty when there is none.
WSHARED_API String GetDefaultSystemPrinter();

/// Every name equal to the default printer's comes first, the others follow in the spooler's order. Runs under the
/// engine lock.
WSHARED_API smart_ptr<ArrayOfStrings> GetPrintersNames();

/// Passes its arguments, the texts as UTF-8, to the report library under the engine lock, and returns its answer.
/// A null report gives 0. Throws `xFeatureError` when the library was missing at the first call.
WSHARED_API int SendReportToPrinter(smart_ptr<wsql::I_WReport> report, String const& firstText,
                                    String const& secondText, unsigned int firstNumber, unsigned int secondNumber);

} // namespace xeb
