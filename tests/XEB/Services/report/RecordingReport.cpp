// A report library that prints nothing and remembers its last job.

#include "XEB/publ/Sql/I_WReport.h"
#include "XEB/publ/Threads/ThreadFlags.h"

#include <string>

namespace {
// Overwritten by each job, so only the latest can be read back.
std::string lastJob;
}

extern "C" WSHARED_API int SendReportToWindowsPrinterC(xeb::wsql::I_WReport* report, char const* firstText,
                                                       char const* secondText, unsigned firstNumber,
                                                       unsigned secondNumber)
{
    // The lock is read during the call, because the caller has released it by the time a test
    // looks.
    lastJob = std::string(report->get_PaperName().bytes()) + '|' + firstText + '|' + secondText + '|' +
              (xeb::gIsGlobalLockTaken.get() ? "locked" : "unlocked");
    return static_cast<int>(firstNumber - secondNumber);
}

extern "C" WSHARED_API char const* LastJob()
{
    // The pointer holds only until the next job replaces the text.
    return lastJob.c_str();
}
